// The one physics world of an engine: it is made here, and each step runs here, in the order
// the header gives. Bullet is spoken in this folder's world_*.cpp files, one concept each.
#include "platform/physics/physics_world.h"

#include "platform/physics/world_internal.h"

namespace engine {
namespace {

// Bullet's pools start at 4096 contact manifolds and pair algorithms (4.4 MB, every page
// written); a race uses a few hundred, and beyond the pool Bullet takes memory from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

PhysicsWorld::Impl::Impl(Engine& e)
    : engine(e), config(PoolSizes()), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
  dispatcher.impl = this;
  world.impl = this;
  dispatcher.setNearCallback(&Impl::NearCallback);
  config.setConvexConvexMultipointIterations(3, 3);
  config.setPlaneConvexMultipointIterations(3, 3);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(Bt(gravity));
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& j : joints) RemoveConstraint(j);
  for (auto& b : bodies) {
    if (b.inWorld) world.removeRigidBody(b.body.get());
  }
  for (auto& c : colliders) {
    if (c.object) world.removeCollisionObject(c.object.get());
  }
}

void PhysicsWorld::Impl::Step(float dt) {
  SyncTransforms();
  for (int slot : bodyOrder) {
    BodyEntry& b = bodies[slot];
    if (!b.live || !b.inWorld) continue;
    btRigidBody& body = *b.body;
    b.preStepVelocity = body.getLinearVelocity();
    if (!(b.pendingAngularAcceleration == Vector3::zero())) {
      if (!b.kinematic) {
        body.setAngularVelocity(body.getAngularVelocity() + Bt(b.pendingAngularAcceleration) * dt * body.getAngularFactor());
        body.activate(true);
      }
      b.pendingAngularAcceleration = Vector3::zero();
    }
  }
  meshTriggerHits.clear();
  world.stepSimulation(dt, 1, Engine::kFixedStep);
  WriteTransforms();
  CollectPairs();
  MakeEvents();
  Dispatch();
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  engine.AddSystem(FramePhase::PhysicsStep, *this);
}

PhysicsWorld::~PhysicsWorld() {
  // Unregistered first, so that the engine cannot start a step while the rest is taken apart.
  impl_->engine.RemoveSystem(*this);
  // Components outliving the world (none should) must not point into it.
  for (auto& c : impl_->colliders) {
    // With slot_ at -1 the component counts as not entered, and later calls for it return early.
    if (Collider* collider = c.collider.get(); collider && c.live) collider->slot_ = -1;
  }
  for (auto& b : impl_->bodies) {
    if (Rigidbody* rb = b.rb.get(); rb && b.live) rb->slot_ = -1;
  }
  for (auto& j : impl_->joints) {
    if (Joint* joint = j.joint.get(); joint && j.live) joint->slot_ = -1;
  }
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().Service<PhysicsWorld>(); }

// Gives null without an engine or a physics world, for callers that may run during shutdown.
PhysicsWorld* PhysicsWorld::Find() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::RunPhase(FramePhase phase, float dt) {
  if (phase == FramePhase::PhysicsStep) Step(dt);
}

void PhysicsWorld::Step(float dt) {
  // Refuses zero, negative and NaN steps; DampingOf and the simulation both rely on positive time.
  if (!(dt > 0.0f)) return;
  impl_->Step(dt);
}

PhysicsWorld::Stats PhysicsWorld::stats() {
  // Counts what is really in the world, so queued work has to be done first.
  impl_->Prepare();
  Stats s;
  for (const auto& b : impl_->bodies) s.bodies += b.live && b.inWorld;
  for (const auto& c : impl_->colliders) s.colliders += c.live && (c.object || c.inCompound);
  for (const auto& j : impl_->joints) s.joints += j.live && j.constraint != nullptr;
  s.pairs = static_cast<int>(impl_->pairs.size());
  return s;
}

// --- world ---------------------------------------------------------------------------------

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vector3 g) {
  if (!Finite(g)) return;
  Impl& w = *impl_;
  w.gravity = g;
  w.world.setGravity(Bt(g));
  // Bullet skips sleeping bodies; every body of ours takes it now.
  for (auto& b : w.bodies) {
    Rigidbody* rb = b.rb.get();
    if (!b.live || !b.body || !rb || b.kinematic || !rb->useGravity()) continue;
    b.body->setGravity(Bt(g));
    b.body->activate(true);
  }
}
}  // namespace engine
