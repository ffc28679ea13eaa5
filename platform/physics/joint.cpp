/*
 * Stores joint settings and tells the physics world when they change. Setters check their input,
 * store it and call Changed, which does nothing without a world. A new connected body, anchor or
 * main axis also clears connectedFrameSet_, so the connected side's frame no longer counts as
 * fixed; changes to limits, swing axis or collision leave that frame alone.
 */
#include "platform/physics/joint.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/character_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Infinity is not clamped to the nearest bound: like NaN, it gives the fallback.
float Degrees(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }
// A limit pair within a half turn either way, low first whichever order it came in; a value
// that is not a number keeps its old one.
void SetLimitPair(float a, float b, float& low, float& high) {
  // Both values are worked out before either is written, because low and high are also the
  // fallbacks. With -20 and 70 stored, NaN and -50 give x = -20 and y = -50, stored as low -50 and
  // high -20.
  const float x = Degrees(a, -180.0f, 180.0f, low);
  const float y = Degrees(b, -180.0f, 180.0f, high);
  low = std::min(x, y);
  high = std::max(x, y);
}
}  // namespace

void Joint::OnEnable() { PhysicsWorld::Get().Enter(*this); }

void Joint::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Leave(*this);
}

bool Joint::inWorld() const {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world && world->JointHolds(*this);
}

void Joint::Changed() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->JointChanged(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  // A reference that yields null may still carry a handle. Setting null then goes on to clear it
  // instead of returning early.
  if (connectedBody_.get() == body && (body || connectedBody_.handle() == Handle{})) return;
  connectedBody_ = body;
  connectedFrameSet_ = false;
  Changed();
}

void Joint::SetAnchor(Vector3 local) {
  if (!Finite(local) || local == anchor_) return;
  anchor_ = local;
  connectedFrameSet_ = false;
  Changed();
}

void Joint::SetAxis(Vector3 local) {
  // A squared length under 1e-12 means a length under 1e-6, too short to give a direction. The
  // axis is stored without normalising, so (0, 2, 0) replaces (0, 1, 0).
  if (!Finite(local) || local.sqrMagnitude() < 1e-12f || local == axis_) return;
  axis_ = local;
  connectedFrameSet_ = false;
  Changed();
}

void Joint::SetEnableCollision(bool enable) {
  if (enable == enableCollision_) return;
  enableCollision_ = enable;
  Changed();
}

void CharacterJoint::SetSwingAxis(Vector3 local) {
  if (!Finite(local) || local.sqrMagnitude() < 1e-12f || local == swingAxis_) return;
  swingAxis_ = local;
  Changed();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
  SetLimitPair(lowDegrees, highDegrees, lowTwist_, highTwist_);
  Changed();
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
  // Each angle falls back on its own: a NaN swing1 keeps its old value while swing2 still changes.
  swing1_ = Degrees(swing1Degrees, 0.0f, 180.0f, swing1_);
  swing2_ = Degrees(swing2Degrees, 0.0f, 180.0f, swing2_);
  Changed();
}

void HingeJoint::SetUseLimits(bool use) {
  if (use == useLimits_) return;
  useLimits_ = use;
  Changed();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
  SetLimitPair(minDegrees, maxDegrees, min_, max_);
  Changed();
}

float HingeJoint::angle() const {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world ? world->HingeAngle(*this) : 0.0f;
}

}  // namespace engine
