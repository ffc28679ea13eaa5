#pragma once
// A ball joint with a swing cone and a twist range, for ragdoll limbs.
#include "platform/physics/joint.h"

namespace engine {

class CharacterJoint final : public Joint {
 public:
  // Second axis in local space, at right angles to axis(): swing1 turns about it.
  Vector3 swingAxis() const { return swingAxis_; }
  void SetSwingAxis(Vector3 local);
  // Twist about axis(), degrees, low <= high, each within [-180, 180].
  float lowTwistLimit() const { return lowTwist_; }
  float highTwistLimit() const { return highTwist_; }
  void SetTwistLimits(float lowDegrees, float highDegrees);
  // Swing half-angles, degrees within [0, 180]: swing1 about swingAxis, swing2 about the third axis.
  float swing1Limit() const { return swing1_; }
  float swing2Limit() const { return swing2_; }
  void SetSwingLimits(float swing1Degrees, float swing2Degrees);

 private:
  Vector3 swingAxis_ = Vector3::up();
  float lowTwist_ = -20.0f;
  float highTwist_ = 70.0f;
  float swing1_ = 40.0f;
  float swing2_ = 40.0f;
};

}  // namespace engine
