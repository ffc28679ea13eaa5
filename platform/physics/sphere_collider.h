#pragma once
// A sphere, in the object's local space (scaled by the largest axis of the object's scale).
#include "platform/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  // Centre in local space, metres.
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 local);
  // Radius in local space, metres.
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
