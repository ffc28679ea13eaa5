#pragma once
// Keeps the camera on its object drawing into a box of the HUD: its rect is the part of the
// screen where the HUD camera above box shows box's size (box-local units, centred on it), so the
// picture keeps to the HUD's layout at any screen shape, the way the HUD's anchored objects do.
// Without a box, or a HUD camera above it, the rect stays as it is.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class ViewportOnHud : public Behaviour {
 public:
  // Set by the scene.
  Ref<GameObject> box;
  Vector2 size{1, 1};

  void OnEnable() override;
  // After the HUD has followed the screen's size.
  void LateUpdate() override;
};

}  // namespace engine
