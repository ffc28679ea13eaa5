#pragma once
// A box, in the object's local space (the object's scale applies).
#include "platform/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  // Centre in local space, metres.
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 local);
  // Full edge lengths in local space, metres (negative values count as their size).
  Vector3 size() const { return size_; }
  void SetSize(Vector3 local);

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
