// Rigid bodies: a compound of their colliders, mass and flags, and the state Rigidbody reads and writes.
#include "platform/physics/world_internal.h"

namespace engine {
namespace {

// Unity-style drag (v /= 1 + drag * dt each step) as Bullet's damping (v *= (1 - d)^dt).
float DampingOf(float drag, float dt) {
  // Written as a negated test so that NaN also counts as no drag, along with zero and negative
  // values.
  if (!(drag > 0.0f)) return 0.0f;
  const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
  // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02 the factor per step is
  // 0.9804; to the 50th power that is 0.3715, so d is 0.6285, and Bullet's 0.3715^0.02 gives
  // 0.9804 back each step.
  return static_cast<float>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

}  // namespace

// Only notes the need: the rebuild waits for PrepareBody, so several collider changes in between
// cost one Build.
void PhysicsWorld::Impl::MarkBuild(int body) {
  bodies[body].needBuild = true;
  QueueBody(body);
}

// Bullet keeps a body's origin at its centre of mass, so the object's position is shifted by the
// local centre turned into world axes. An unturned object at (0, 1, 0) with its centre at (0,
// -0.5, 0) gives (0, 0.5, 0); Pose undoes the shift.
btTransform PhysicsWorld::Impl::BodyPoseFromObject(const Rigidbody& rb) {
  btTransform pose = PoseOf(rb.transform());
  pose.setOrigin(pose.getOrigin() + pose.getBasis() * Bt(rb.centerOfMass()));
  return pose;
}

// A compound child's pose in the body's frame (centre of mass at the origin).
btTransform PhysicsWorld::Impl::ChildPose(const Rigidbody& rb, const ColliderEntry& e, const Collider& c) const {
  const Transform& bt = rb.transform();
  const Quaternion inv = Quaternion::Inverse(bt.rotation());
  Vector3 rel;
  Quaternion relRot;
  // On the body's own object the offset is none by definition, and skipping the arithmetic keeps
  // rounding out of it.
  if (&c.transform() == &bt) {
    relRot = Quaternion::identity();
  } else {
    rel = inv * (c.transform().position() - bt.position());
    relRot = inv * c.transform().rotation();
  }
  btTransform pose(Bt(relRot), Bt(rel));
  // The collider's centre turns with the child, while the centre of mass is already in the body's
  // axes. An unturned child 2 m along x with centre (0, 1, 0), on a body whose centre of mass is
  // (0, 0.5, 0), lands at (2, 0.5, 0).
  pose.setOrigin(pose.getOrigin() + pose.getBasis() * Bt(e.center) - Bt(rb.centerOfMass()));
  return pose;
}

// Reads b.kinematic, b.children and b.compound, so Build must have stored the new ones before
// calling this.
void PhysicsWorld::Impl::ApplySettings(BodyEntry& b, const Rigidbody& rb) {
  btRigidBody& body = *b.body;
  const float dt = Engine::kFixedStep;
  body.setDamping(DampingOf(rb.drag(), dt), DampingOf(rb.angularDrag(), dt));
  const unsigned k = rb.constraints();
  // A factor of 0 cancels what forces and contacts would add along that world axis; 1 leaves it
  // free.
  body.setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
  body.setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
  if (b.kinematic) {
    // Bullet takes zero mass as infinitely heavy, so contacts and forces cannot push a kinematic
    // body.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setGravity(btVector3(0, 0, 0));
  } else {
    btVector3 inertia = Bt(rb.inertiaTensor());
    // All three components must be positive for the given tensor to count; a single zero, negative
    // or NaN one has the whole diagonal worked out instead.
    if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0)) {
      if (b.children.empty()) {
        // Without colliders there is no shape to work from, and zero inertia would leave the body
        // unable to turn. A mass of 10 kg gives 0.4 * 10 * 0.25 = 1 kg m^2 on each axis.
        const float i = 0.4f * rb.mass() * 0.25f;  // a ball of 0.5 m
        inertia.setValue(i, i, i);
      } else {
        b.compound->calculateLocalInertia(rb.mass(), inertia);
      }
    }
    body.setMassProps(rb.mass(), inertia);
    // setMassProps changes only the local inertia; the world tensor that the solver uses has to be
    // worked out again from the current rotation.
    body.updateInertiaTensor();
    if (rb.useGravity()) {
      // The flag decides whether Bullet may give the body the world's gravity when it is added or
      // the world's gravity changes, so it has to agree with the value set here.
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(Bt(gravity));
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
    // Fast bodies sweep a ball through the step so they do not pass through thin roads.
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    // Half of the thinnest side of the compound's box. A 2 x 1 x 4 m body gives about 0.5: it
    // sweeps a ball of 0.4 m once it moves more than 0.5 m in a step. At 0.05 or less both values
    // are 0, which turns the sweep off.
    const float r = b.children.empty() ? 0.0f : 0.5f * (hi - lo)[(hi - lo).minAxis()];
    body.setCcdMotionThreshold(r > 0.05f ? r : 0.0f);
    body.setCcdSweptSphereRadius(r > 0.05f ? 0.8f * r : 0.0f);
  }
}

// Makes a new compound from the colliders assigned to this slot, then creates the Bullet body or
// gives the existing one the new shape. The body leaves and re-enters the world only when its
// group or kind changes; otherwise it stays in and keeps its velocity.
void PhysicsWorld::Impl::Build(int slot) {
  BodyEntry& b = bodies[slot];
  Rigidbody& rb = *b.rb;
  auto compound = std::make_unique<btCompoundShape>();
  b.children.clear();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    ColliderEntry& e = colliders[i];
    // Triggers and meshes riding on the body have inCompound false: they keep objects of their
    // own.
    if (!e.live || e.body != slot || !e.inCompound) continue;
    Collider* c = e.collider.get();
    if (!c) continue;
    // The body's turn may come before the collider's, so a stale shape is built here, and the
    // cleared flag keeps PrepareCollider from building it twice.
    if (e.needShape || !e.shape) {
      e.needShape = false;
      BuildShape(e, *c);
    }
    if (!e.shape || !e.shape->get()) continue;
    e.childPose = ChildPose(rb, e, *c);
    compound->addChildShape(e.childPose, e.shape->get());
    // Appended together with the compound's child, so index n in children is Bullet's child n;
    // ColliderOf turns contact indices into slots by this.
    b.children.push_back(static_cast<int>(i));
  }
  // A body gains or loses its broadphase group with its first or last collider: that takes a re-add.
  const int group = b.children.empty() ? 0 : rb.isKinematic() ? kKinematic : kDynamic;
  const btBroadphaseProxy* proxy = b.body && b.inWorld ? b.body->getBroadphaseHandle() : nullptr;
  // A re-add is due when the kind was switched, when the body is not in the world yet, or when its
  // group differs from the one it was added with.
  const bool reAdd = b.needReAdd || !b.inWorld || (proxy && proxy->m_collisionFilterGroup != group);
  if (reAdd) {
    // Constraints point at the body, so they go before it leaves the world; the joints are queued
    // again after the re-add.
    ReleaseJoints(slot);
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  // The object is the truth between steps (its pose was written after the last one).
  const btTransform pose = BodyPoseFromObject(rb);
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses; setting
    // both keeps a placement from looking like a fast move.
    b.body->setInterpolationWorldTransform(pose);
    // Velocities set while the body was out of the world, or saved by Leave, take effect here.
    b.body->setLinearVelocity(Bt(rb.pendingVelocity_));
    b.body->setAngularVelocity(Bt(rb.pendingAngularVelocity_));
    // The user indices lead from a Bullet object back to the engine's entry: the kind, the slot
    // for that kind, and the slot of the body it belongs to.
    b.body->setUserIndex(kBodyObject);
    b.body->setUserIndex2(slot);
    b.body->setUserIndex3(slot);
    b.body->setSleepingThresholds(0.05f, 0.05f);
  } else {
    if (b.body->getBroadphaseHandle()) {
      // Cached contacts and collision algorithms still refer to the old compound's children, so
      // they are dropped before the shape is swapped.
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
    }
    b.body->setCollisionShape(compound.get());
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
  }
  // The old compound is freed only here, once the Bullet body points at the new one.
  b.compound = std::move(compound);
  b.kinematic = rb.isKinematic();
  // Clears just the two flags decided here and keeps the others. A body without colliders gets no
  // contact response.
  int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.body->setCollisionFlags(flags);
  ApplySettings(b, rb);
  if (reAdd) {
    if (b.needReAdd) {
      // Switching between kinematic and dynamic keeps the pose and starts from rest.
      b.body->setLinearVelocity(btVector3(0, 0, 0));
      b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Forced, because a plain setActivationState is ignored while the state is
    // DISABLE_DEACTIVATION, which would keep a formerly kinematic body from ever sleeping.
    b.body->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.body->setDeactivationTime(0);
    // With no colliders both group and mask are 0: the body still moves under forces but meets
    // nothing.
    world.addRigidBody(b.body.get(), group, group ? MaskOf(group) : 0);
    b.inWorld = true;
    if (!rb.useGravity() || b.kinematic) b.body->setGravity(btVector3(0, 0, 0));
    // Joints without a constraint, those released above among them, get another chance now that
    // the body is in the world.
    for (std::size_t i = 0; i < joints.size(); ++i) {
      if (joints[i].live && !joints[i].constraint) QueueJoint(static_cast<int>(i));
    }
  } else {
    // The body stayed in the world, so no re-add has told the broadphase about the new shape's
    // extent.
    world.updateSingleAabb(b.body.get());
  }
  b.box.current = false;
  b.needReAdd = false;
  b.needBuild = false;
  b.builtCenterOfMass = rb.centerOfMass();
  b.version = rb.transform().version();
  b.chain = ChainOf(rb.transform());
  b.depth = DepthOf(rb.transform());
  orderDirty = true;
}

void PhysicsWorld::Impl::PrepareBody(int slot) {
  BodyEntry& b = bodies[slot];
  b.queued = false;
  if (!b.live || !b.rb) return;
  // A changed centre of mass shifts each child's pose, so it needs the full build; mass, drag,
  // gravity and constraints alone take the cheaper path.
  if (b.needBuild || b.needReAdd || !b.inWorld || !(b.rb->centerOfMass() == b.builtCenterOfMass)) {
    Build(slot);
  } else {
    ApplySettings(b, *b.rb);
  }
}

// Prepares the world first, so callers see queued changes applied. Null means the body is out of
// the world, and a non-null result guarantees that slot_ is a valid index.
btRigidBody* PhysicsWorld::Impl::BodyOf(const Rigidbody& rb) {
  Prepare();
  if (rb.slot_ < 0) return nullptr;
  BodyEntry& b = bodies[rb.slot_];
  return b.live && b.inWorld ? b.body.get() : nullptr;
}

// Also null for a kinematic body, which is how forces, velocity changes and sleep come to be
// ignored there.
btRigidBody* PhysicsWorld::Impl::DynamicBodyOf(const Rigidbody& rb) {
  btRigidBody* body = BodyOf(rb);
  return body && !bodies[rb.slot_].kinematic ? body : nullptr;
}

// --- bodies --------------------------------------------------------------------------------

void PhysicsWorld::Enter(Rigidbody& rb) {
  if (rb.slot_ >= 0) return;
  Impl& w = *impl_;
  const int slot = Allocate(w.bodies, w.freeBodies);
  BodyEntry& b = w.bodies[slot];
  // A reused slot may still hold the last body's pending moves and flags.
  b = BodyEntry{};
  b.rb = Ref<Rigidbody>(rb);
  b.live = true;
  b.needBuild = true;
  rb.slot_ = slot;
  w.QueueBody(slot);
  // Colliders below may have belonged to a body further up, or been static.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
    // A collider not in the world yet finds its body when it enters.
    if (c->slot_ < 0) continue;
    w.colliders[c->slot_].needResolve = true;
    w.QueueCollider(c->slot_);
  }
}

void PhysicsWorld::Leave(Rigidbody& rb) {
  const int slot = rb.slot_;
  if (slot < 0) return;
  Impl& w = *impl_;
  BodyEntry& b = w.bodies[slot];
  w.ReleaseJoints(slot);
  if (b.inWorld) {
    // Kept so that a body disabled and enabled again goes on at the same speed.
    rb.pendingVelocity_ = Ours(b.body->getLinearVelocity());
    rb.pendingAngularVelocity_ = Ours(b.body->getAngularVelocity());
    w.world.removeRigidBody(b.body.get());
  }
  b.inWorld = false;
  // Its colliders find their place again: a body further up, or static.
  for (std::size_t i = 0; i < w.colliders.size(); ++i) {
    ColliderEntry& e = w.colliders[i];
    if (!e.live || e.body != slot) continue;
    w.RemoveObject(e);
    // -2 equals neither a slot nor the -1 of a static collider, so PrepareCollider sees a change
    // whatever it resolves to.
    e.body = -2;
    e.inCompound = false;
    e.needResolve = true;
    w.QueueCollider(static_cast<int>(i));
  }
  // The old compound points at the colliders' shapes: it goes first.
  b.body.reset();
  b.compound.reset();
  b.children.clear();
  b.live = false;
  b.rb = nullptr;
  rb.slot_ = -1;
  w.freeBodies.push_back(slot);
  w.orderDirty = true;
  w.dirty = true;
}

void PhysicsWorld::SettingsChanged(Rigidbody& rb) {
  if (rb.slot_ < 0) return;
  impl_->QueueBody(rb.slot_);
}

void PhysicsWorld::KinematicChanged(Rigidbody& rb) {
  if (rb.slot_ < 0) return;
  BodyEntry& b = impl_->bodies[rb.slot_];
  // Compares with the kind last built. Switching there and back before the next build leaves
  // needReAdd set, so the body still starts from rest.
  if (b.kinematic == rb.isKinematic() && !b.needReAdd) return;
  b.needReAdd = true;
  impl_->QueueBody(rb.slot_);
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& rb) {
  btRigidBody* body = impl_->BodyOf(rb);
  return body ? Ours(body->getLinearVelocity()) : rb.pendingVelocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, Vector3 v) {
  if (!Finite(v)) return;
  if (btRigidBody* body = impl_->DynamicBodyOf(rb)) {
    body->setLinearVelocity(Bt(v));
    // A sleeping body would hold the new velocity without moving.
    body->activate(true);
  } else if (rb.slot_ < 0 || !impl_->BodyOf(rb)) {
    // Kept for the next Build. A kinematic body in the world reaches neither branch, so the call
    // changes nothing there.
    rb.pendingVelocity_ = v;
  }
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) {
  btRigidBody* body = impl_->BodyOf(rb);
  return body ? Ours(body->getAngularVelocity()) : rb.pendingAngularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, Vector3 w) {
  if (!Finite(w)) return;
  if (btRigidBody* body = impl_->DynamicBodyOf(rb)) {
    body->setAngularVelocity(Bt(w));
    body->activate(true);
  } else if (rb.slot_ < 0 || !impl_->BodyOf(rb)) {
    rb.pendingAngularVelocity_ = w;
  }
}

Vector3 PhysicsWorld::PointVelocity(const Rigidbody& rb, Vector3 worldPoint) {
  btRigidBody* body = impl_->BodyOf(rb);
  if (!body || !Finite(worldPoint)) return Vector3::zero();
  // Despite its name, Bullet's call takes an offset from the centre of mass in world axes and
  // returns v + w x r. Turning at 2 rad/s about y, a point 3 m along x moves at (0, 0, -6) on top
  // of v.
  return Ours(body->getVelocityInLocalPoint(Bt(worldPoint) - body->getCenterOfMassPosition()));
}

void PhysicsWorld::AddForce(Rigidbody& rb, Vector3 force, ForceMode mode) {
  btRigidBody* body = impl_->DynamicBodyOf(rb);
  if (!body || !Finite(force)) return;
  const btVector3 f = Bt(force);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Multiplying by the mass cancels Bullet's division: 2 m/s^2 on 5 kg becomes 10 N.
    case ForceMode::Acceleration: body->applyCentralForce(f * rb.mass()); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    // Sets the velocity directly, past Bullet's own masking, so the linear factor is applied by
    // hand to keep frozen axes still.
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor()); break;
  }
  body->activate(true);
}

void PhysicsWorld::AddForceAtPosition(Rigidbody& rb, Vector3 force, Vector3 worldPoint, ForceMode mode) {
  btRigidBody* body = impl_->DynamicBodyOf(rb);
  if (!body || !Finite(force) || !Finite(worldPoint)) return;
  const btVector3 rel = Bt(worldPoint) - body->getCenterOfMassPosition();
  const btVector3 f = Bt(force);
  switch (mode) {
    case ForceMode::Force: body->applyForce(f, rel); break;
    case ForceMode::Acceleration: body->applyForce(f * rb.mass(), rel); break;
    case ForceMode::Impulse: body->applyImpulse(f, rel); break;
    // The centre of mass gains exactly this velocity; the turn it causes still depends on the
    // inertia.
    case ForceMode::VelocityChange: body->applyImpulse(f * rb.mass(), rel); break;
  }
  body->activate(true);
}

void PhysicsWorld::AddTorque(Rigidbody& rb, Vector3 torque, ForceMode mode) {
  btRigidBody* body = impl_->DynamicBodyOf(rb);
  if (!body || !Finite(torque)) return;
  const btVector3 t = Bt(torque);
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor()); break;
    // Summed in the entry instead of passed to Bullet here: the torque it takes depends on the
    // inertia tensor, not on the mass alone.
    case ForceMode::Acceleration: impl_->bodies[rb.slot_].pendingAngularAcceleration += torque; break;
  }
  body->activate(true);
}

void PhysicsWorld::Move(Rigidbody& rb, const Vector3* position, const Quaternion* rotation) {
  Impl& w = *impl_;
  if (!w.BodyOf(rb)) {
    // Out of the world: the object itself goes there.
    if (position && Finite(*position)) rb.transform().SetPosition(*position);
    if (rotation && Finite(*rotation)) rb.transform().SetRotation(*rotation);
    return;
  }
  BodyEntry& b = w.bodies[rb.slot_];
  if (position && Finite(*position)) {
    // Only recorded here, and the last call before the step wins. Position and rotation have
    // separate flags, so setting one keeps a pending value of the other.
    b.hasMovePosition = true;
    b.movePosition = *position;
  }
  if (rotation && Finite(*rotation)) {
    b.hasMoveRotation = true;
    b.moveRotation = rotation->normalized();
  }
}

void PhysicsWorld::Sleep(Rigidbody& rb, bool sleep) {
  btRigidBody* body = impl_->DynamicBodyOf(rb);
  if (!body) return;
  if (sleep) {
    // Clears the motion so that the body wakes at rest instead of resuming its old speed.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
  } else {
    body->activate(true);
  }
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) {
  btRigidBody* body = impl_->DynamicBodyOf(rb);
  return body && !body->isActive();
}

bool PhysicsWorld::Pose(const Rigidbody& rb, Vector3& position, Quaternion& rotation) {
  btRigidBody* body = impl_->BodyOf(rb);
  if (!body) return false;
  const BodyEntry& b = impl_->bodies[rb.slot_];
  btTransform pose = body->getWorldTransform();
  rotation = Ours(pose.getRotation());
  // Takes the centre of mass offset back out using the simulated rotation, so it must come before
  // a pending rotation replaces that below.
  position = Ours(pose.getOrigin()) - rotation * rb.centerOfMass();
  if (b.hasMoveRotation) rotation = b.moveRotation;
  if (b.hasMovePosition) position = b.movePosition;
  return true;
}
}  // namespace engine
