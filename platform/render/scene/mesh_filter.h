#pragma once
// Which mesh its object shows (drawn by the object's MeshRenderer).
#include <memory>

#include "platform/engine/component.h"
#include "platform/render/scene/mesh.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  std::shared_ptr<Mesh> mesh;  // null draws nothing
};

}  // namespace engine
