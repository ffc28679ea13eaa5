#pragma once
// A physics body: the colliders on its object and on children without a body of their own
// move with it as one compound. Dynamic bodies drive their transform after each physics step;
// kinematic bodies follow their transform (or MovePosition / MoveRotation).
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

enum class ForceMode {
  Force,           // newtons (or newton metres), spread over the step, mass-dependent
  Impulse,         // newton seconds, at once, mass-dependent
  VelocityChange,  // metres (radians) per second, at once, mass-independent
  Acceleration,    // metres (radians) per second squared over the step, mass-independent
};

// Axes a body may not move along or turn about, in world axes; combine with |.
enum RigidbodyConstraints : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Behaviour {
 public:
  // Kilograms; values that are not finite or below 1e-4 are taken as 1e-4.
  float mass() const { return mass_; }
  void SetMass(float kilograms);

  // A kinematic body is moved only by its transform or MovePosition/MoveRotation, pushes
  // dynamic bodies and is not pushed. Switching keeps the pose and zeroes the velocities.
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);

  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);

  // Linear and angular drag per second (0 none): velocity shrinks by 1 / (1 + drag * step) each step.
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);

  // World velocity of the centre of mass, metres per second (a kinematic body: that of its last move).
  Vector3 velocity() const;
  void SetVelocity(Vector3 metresPerSecond);
  // World angular velocity, radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 radiansPerSecond);
  // Velocity of the body at a world point, metres per second.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // Centre of mass in the object's local space, metres (default: the object's origin).
  Vector3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(Vector3 local);
  Vector3 worldCenterOfMass() const;
  // Diagonal of the inertia tensor, kg m^2, about the body's local axes; zero (default) means
  // worked out from the colliders and the mass.
  Vector3 inertiaTensor() const { return inertiaTensor_; }
  void SetInertiaTensor(Vector3 kilogramSquareMetres);

  // RigidbodyConstraints bits.
  unsigned constraints() const { return constraints_; }
  void SetConstraints(unsigned constraints);
  bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
  void SetFreezeRotation(bool freeze);

  // World pose of the object as the physics world holds it (the last step, or a move since).
  Vector3 position() const;
  Quaternion rotation() const;

  // World force (or impulse, velocity change, acceleration) at the centre of mass. Ignored while
  // kinematic, out of the world, or for values that are not finite.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // The same in the object's local axes.
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // World force applied at a world point: it also turns the body.
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  // World torque (newton metres, or the other modes' units about each world axis).
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // Kinematic: the body travels to the pose during the next step (pushing what is in the way).
  // Dynamic: the body is placed there at the next step, keeping its velocity.
  void MovePosition(Vector3 worldPosition);
  void MoveRotation(Quaternion worldRotation);

  // A sleeping body costs nothing until something touches it, a force or velocity wakes it, or WakeUp.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  Vector3 centerOfMass_;
  Vector3 inertiaTensor_;
  unsigned constraints_ = kFreezeNone;
  // Kept while the body is out of the world, handed to it when it enters.
  Vector3 pendingVelocity_;
  Vector3 pendingAngularVelocity_;
  int slot_ = -1;  // the world's entry, -1 while out of the world
};

}  // namespace engine
