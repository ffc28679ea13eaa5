#include "platform/bikekit/mini_map_icon.h"

#include "platform/engine/game_object.h"
#include "platform/render/scene/mesh_renderer.h"

namespace engine {

void MiniMapIcon::Start() {
  shown_ = !visible;  // the first LateUpdate tells the renderer either way
  LateUpdate();
}

void MiniMapIcon::LateUpdate() {
  if (visible == shown_) return;
  if (MeshRenderer* shape = GetComponent<MeshRenderer>()) shape->SetEnabled(visible);
  shown_ = visible;
}

}  // namespace engine
