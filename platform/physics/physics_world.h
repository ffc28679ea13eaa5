#pragma once
// The engine's physics world (one per engine, made on first use): it runs in the PhysicsStep
// phase, one 0.02 s step each time, in this order: bring bodies and colliders up to date with
// their components and transforms, simulate, write dynamic bodies' poses to their transforms,
// then hand out the trigger and collision events of the step. No game code runs inside the
// simulation. The components talk to it; game code uses Physics, Rigidbody and the colliders.
#include <memory>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;

class PhysicsWorld final : public EngineService, public FrameSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // The current engine's world, made on first use; throws std::logic_error without an engine.
  static PhysicsWorld& Get();
  // The current engine's world if it was made, else null.
  static PhysicsWorld* Find();

  void RunPhase(FramePhase phase, float dt) override;
  // One step of dt seconds as RunPhase does it (benchmarks, tools).
  void Step(float dt);

  // What the world holds now (tests and benchmarks).
  struct Stats {
    int bodies = 0;     // rigid bodies in the world
    int colliders = 0;  // colliders in the world
    int joints = 0;     // joints in the world
    int pairs = 0;      // touching pairs after the last step
  };
  Stats stats();

  // --- for the components ----------------------------------------------------------------
  void Enter(Collider& collider);
  void Leave(Collider& collider);
  void ShapeChanged(Collider& collider);
  void Enter(Rigidbody& body);
  void Leave(Rigidbody& body);
  void SettingsChanged(Rigidbody& body);  // mass, drag, gravity, constraints, centre of mass
  void KinematicChanged(Rigidbody& body);
  void Enter(Joint& joint);
  void Leave(Joint& joint);
  void JointChanged(Joint& joint);

  Vector3 gravity() const;
  void SetGravity(Vector3 g);
  bool Raycast(const Rigidbody* ignored, Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
               int layerMask);
  // The same ray answered by the broadphase's own walk alone, as Raycast answers it when its
  // index cannot (tests and benchmarks: the two agree bit for bit).
  bool RaycastByWalk(const Rigidbody* ignored, Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
                     int layerMask);
  bool SphereCast(const Rigidbody* ignored, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                  RaycastHit* hit, int layerMask);
  void SyncTransforms();

  // Body state, read and written through Rigidbody (the world is brought up to date first).
  Vector3 Velocity(const Rigidbody& body);
  void SetVelocity(Rigidbody& body, Vector3 v);
  Vector3 AngularVelocity(const Rigidbody& body);
  void SetAngularVelocity(Rigidbody& body, Vector3 w);
  Vector3 PointVelocity(const Rigidbody& body, Vector3 worldPoint);
  void AddForce(Rigidbody& body, Vector3 force, ForceMode mode);
  void AddForceAtPosition(Rigidbody& body, Vector3 force, Vector3 worldPoint, ForceMode mode);
  void AddTorque(Rigidbody& body, Vector3 torque, ForceMode mode);
  void Move(Rigidbody& body, const Vector3* position, const Quaternion* rotation);
  void Sleep(Rigidbody& body, bool sleep);
  bool IsSleeping(const Rigidbody& body);
  bool Pose(const Rigidbody& body, Vector3& position, Quaternion& rotation);
  Bounds ColliderBounds(const Collider& collider);
  bool JointHolds(const Joint& joint);
  float HingeAngle(const Joint& joint);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
