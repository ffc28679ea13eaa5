#pragma once
// A capsule along one local axis, in the object's local space.
#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  enum Direction { kX = 0, kY = 1, kZ = 2 };

  // Centre in local space, metres.
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 local);
  // Radius of the ends, metres.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // Full length including both rounded ends, metres (never less than two radii).
  float height() const { return height_; }
  void SetHeight(float height);
  // The local axis the capsule lies along; values outside 0..2 are taken as kY.
  int direction() const { return direction_; }
  void SetDirection(int axis);

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = kY;
};

}  // namespace engine
