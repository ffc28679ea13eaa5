#pragma once
// Which mesh its object shows (drawn by the object's MeshRenderer).
#include <memory>

#include "platform/engine/component.h"
#include "platform/render/scene/mesh.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  // Shared meshes are handed out const (a change needs a copy of its own); null draws nothing.
  std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
