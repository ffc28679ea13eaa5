#pragma once
// Draws its object's MeshFilter mesh with its materials, for the cameras whose culling mask
// holds the object's layer, while enabled on an active object.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/scene/material.h"

namespace engine {

class MeshRenderer final : public Behaviour {
 public:
  // Sub-mesh i is drawn with materials[i], or with the last one when there are fewer; with no
  // material at all, plain white and lit.
  std::vector<std::shared_ptr<Material>> materials;

  // The first material, or null; the first slot is made when it is set.
  std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
  void SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty()) materials.push_back(std::move(m));
    else materials.front() = std::move(m);
  }
  // The material a sub-mesh is drawn with (see above); null when there is none.
  const Material* MaterialFor(int subMesh) const {
    if (materials.empty()) return nullptr;
    const std::size_t i = subMesh < 0 ? 0 : std::min(static_cast<std::size_t>(subMesh), materials.size() - 1);
    return materials[i].get();
  }
};

}  // namespace engine
