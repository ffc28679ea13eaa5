/*
 * Keeps a body's settings and passes its motion to the physics world. A settings change is
 * compared with the stored value, stored, and only then reported, so the world finds the new field
 * when it is told. Only enabling makes the world; the other methods look for an existing one.
 * Without it, velocities wait in the pending fields, poses come from the transform and forces are
 * dropped.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/engine/transform.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {
// One NaN or infinite component rejects the whole vector.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// NaN, infinities and negatives all become 0, so the equality tests in the setters never meet a
// NaN, which would compare unequal every time.
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
}  // namespace

void Rigidbody::OnEnable() { PhysicsWorld::Get().Enter(*this); }

void Rigidbody::OnDisable() {
  // Find, not Get: leaving must not make a world, and Get throws when there is no engine.
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Leave(*this);
}

void Rigidbody::SetMass(float kilograms) {
  // The floor keeps the mass above zero, so dividing by it stays finite: 0, -5 and NaN all give
  // 1e-4.
  const float m = std::isfinite(kilograms) && kilograms > 1e-4f ? kilograms : 1e-4f;
  if (m == mass_) return;
  mass_ = m;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SettingsChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // Cleared before the world is told, so a body that is out of the world does not enter later with
  // a velocity from its former mode.
  pendingVelocity_ = pendingAngularVelocity_ = Vector3::zero();
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->KinematicChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SettingsChanged(*this);
}

void Rigidbody::SetDrag(float perSecond) {
  const float d = NonNegative(perSecond);
  if (d == drag_) return;
  drag_ = d;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float perSecond) {
  const float d = NonNegative(perSecond);
  if (d == angularDrag_) return;
  angularDrag_ = d;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SettingsChanged(*this);
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  // A bad vector is ignored and the old centre stays, unlike the mass, which falls back to its
  // minimum.
  if (!Finite(local) || local == centerOfMass_) return;
  centerOfMass_ = local;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SettingsChanged(*this);
}

void Rigidbody::SetInertiaTensor(Vector3 kilogramSquareMetres) {
  // Each axis is cleaned by itself: {2, NaN, 3} becomes {2, 0, 3}.
  Vector3 i{NonNegative(kilogramSquareMetres.x), NonNegative(kilogramSquareMetres.y), NonNegative(kilogramSquareMetres.z)};
  if (i == inertiaTensor_) return;
  inertiaTensor_ = i;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SettingsChanged(*this);
}

void Rigidbody::SetConstraints(unsigned constraints) {
  // Drops bits that name no axis, so two masks that differ only in unknown bits count as equal and
  // cause no update.
  constraints &= kFreezeAll;
  if (constraints == constraints_) return;
  constraints_ = constraints;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SettingsChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Position bits survive both ways: with X position frozen (2), freezing gives 2 | 112 = 114 and
  // unfreezing gives 2 again. Unfreezing also clears rotation axes that were frozen one by one.
  SetConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~static_cast<unsigned>(kFreezeRotation)));
}

Vector3 Rigidbody::velocity() const {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world ? world->Velocity(*this) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->SetVelocity(*this, v);
  } else if (Finite(v)) {
    // The world is not there to take the value, so it is checked here and kept until the body
    // enters.
    pendingVelocity_ = v;
  }
}

Vector3 Rigidbody::angularVelocity() const {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world ? world->AngularVelocity(*this) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->SetAngularVelocity(*this, w);
  } else if (Finite(w)) {
    pendingAngularVelocity_ = w;
  }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world ? world->PointVelocity(*this, worldPoint) : Vector3::zero();
}

// The local offset is turned into world axes, then added to the object's position; the object's
// scale takes no part.
Vector3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass_; }

Vector3 Rigidbody::position() const {
  Vector3 p;
  Quaternion q;
  PhysicsWorld* world = PhysicsWorld::Find();
  // p is read only if Pose returned true; otherwise the transform answers.
  return world && world->Pose(*this, p, q) ? p : transform().position();
}

Quaternion Rigidbody::rotation() const {
  Vector3 p;
  Quaternion q;
  PhysicsWorld* world = PhysicsWorld::Find();
  return world && world->Pose(*this, p, q) ? q : transform().rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // A force without a world is lost, not kept for later as a velocity is.
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddForce(*this, force, mode);
}

// Turns the local vector into world axes with the rotation at the time of the call; later turning
// does not redirect it.
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddForceAtPosition(*this, force, worldPoint, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddTorque(*this, torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::MovePosition(Vector3 worldPosition) {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    // The null pointer marks the half of the pose that this call does not set.
    world->Move(*this, &worldPosition, nullptr);
  } else if (Finite(worldPosition)) {
    // With no step to wait for, the transform moves at once.
    transform().SetPosition(worldPosition);
  }
}

void Rigidbody::MoveRotation(Quaternion worldRotation) {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->Move(*this, nullptr, &worldRotation);
  } else {
    transform().SetRotation(worldRotation);
  }
}

void Rigidbody::Sleep() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Sleep(*this, true);
}

void Rigidbody::WakeUp() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Sleep(*this, false);
}

bool Rigidbody::IsSleeping() const {
  PhysicsWorld* world = PhysicsWorld::Find();
  // Without a world a body counts as awake.
  return world && world->IsSleeping(*this);
}

}  // namespace engine
