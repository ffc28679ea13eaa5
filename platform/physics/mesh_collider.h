#pragma once
// A triangle mesh for roads and terrain, in the object's local space. It never adds to a body's
// mass: under a Rigidbody it moves with the body as a kinematic surface.
#include <memory>
#include <vector>

#include "platform/physics/collider.h"

namespace engine {

// Vertices in local metres and three indices per triangle. Shared, immutable once handed over.
struct TriangleMesh {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
};

class MeshCollider final : public Collider {
 public:
  // Takes the mesh (the collider and the physics world share it for as long as either needs it).
  // A mesh with a bad index, a non-finite vertex or no triangle logs one line and collides with nothing.
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
  // The mesh handed over, or null; shared, so it lives at least as long as the pointer returned.
  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
