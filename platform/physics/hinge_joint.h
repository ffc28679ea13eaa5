#pragma once
// A hinge about axis(), with optional limits.
#include "platform/physics/joint.h"

namespace engine {

class HingeJoint final : public Joint {
 public:
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  // Degrees from the pose at creation, min <= max, each within [-180, 180].
  float minLimit() const { return min_; }
  float maxLimit() const { return max_; }
  void SetLimits(float minDegrees, float maxDegrees);
  // Current angle in degrees from the pose at creation (0 while out of the world).
  float angle() const;

 private:
  bool useLimits_ = false;
  float min_ = -90.0f;
  float max_ = 90.0f;
};

}  // namespace engine
