// Bringing Bullet up to date with the components and transforms before a step, and the
// transforms with Bullet after it.
#include "platform/physics/world_internal.h"

#include <cstring>

namespace engine {

// User indices only suggest a slot. The pointer comparison confirms that the slot still holds this
// very object, so a stale index yields null instead of another object's record.
BoxRecord* PhysicsWorld::Impl::BoxRecordOf(const btCollisionObject& o) {
  const int kind = o.getUserIndex(), slot = o.getUserIndex2();
  if (kind == kColliderObject && slot >= 0 && slot < static_cast<int>(colliders.size()) && colliders[slot].object.get() == &o) {
    return &colliders[slot].box;
  }
  if (kind == kBodyObject && slot >= 0 && slot < static_cast<int>(bodies.size()) && bodies[slot].body.get() == &o) {
    return &bodies[slot].box;
  }
  return nullptr;
}

// Refreshes the broadphase box at once and notes the pose it was made for, which lets the next
// updateAabbs skip the same work through BoxStillCurrent.
void PhysicsWorld::Impl::UpdateBox(btCollisionObject& o) {
  world.updateSingleAabb(&o);
  if (BoxRecord* record = BoxRecordOf(o)) {
    record->current = true;
    record->pose = o.getWorldTransform();
  }
}

namespace {

// Compares three floats per vector, because btVector3 carries a fourth that has no meaning here.
// Being strict is cheap: 0 against -0 counts as different and merely costs one more box update.
bool SameBits(const btTransform& a, const btTransform& b) {
  const btMatrix3x3 &ra = a.getBasis(), &rb = b.getBasis();
  for (int i = 0; i < 3; ++i) {
    if (std::memcmp(&ra[i][0], &rb[i][0], 3 * sizeof(btScalar)) != 0) return false;
  }
  return std::memcmp(&a.getOrigin()[0], &b.getOrigin()[0], 3 * sizeof(btScalar)) == 0;
}

}  // namespace

// True when the step may leave the object's box as it is; either way the record is used up.
bool PhysicsWorld::Impl::BoxStillCurrent(const btCollisionObject& o) {
  BoxRecord* record = BoxRecordOf(o);
  if (!record || !record->current) return false;
  record->current = false;
  // Dynamic bodies get false even at an unchanged pose, so their boxes are computed anew in the
  // step.
  return o.getActivationState() == DISABLE_DEACTIVATION && o.isStaticOrKinematicObject() && SameBits(record->pose, o.getWorldTransform());
}

void PhysicsWorld::Impl::World::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
    // Asked only after the activity test, so an object skipped as inactive keeps its record for
    // later.
    if (impl->BoxStillCurrent(*o)) continue;
    updateSingleAabb(o);
  }
}

// Carries out the queued builds. The loops go by index and read size() each time, so entries
// appended while they run are still reached.
void PhysicsWorld::Impl::Prepare() {
  if (!dirty) return;
  dirty = false;
  // Colliders first (they decide which bodies need building), then bodies, then joints.
  for (std::size_t i = 0; i < queuedColliders.size(); ++i) PrepareCollider(queuedColliders[i]);
  queuedColliders.clear();
  for (std::size_t i = 0; i < queuedBodies.size(); ++i) PrepareBody(queuedBodies[i]);
  queuedBodies.clear();
  // Building a body may have built shapes of colliders queued after it.
  for (std::size_t i = 0; i < queuedColliders.size(); ++i) PrepareCollider(queuedColliders[i]);
  queuedColliders.clear();
  for (std::size_t i = 0; i < queuedJoints.size(); ++i) PrepareJoint(queuedJoints[i]);
  queuedJoints.clear();
  graveyard.clear();
  if (orderDirty) {
    orderDirty = false;
    bodyOrder.clear();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      if (bodies[i].live && bodies[i].inWorld) bodyOrder.push_back(static_cast<int>(i));
    }
    // Lower depths come first and equal depths keep slot order: depths 1, 0, 1 in slots 0, 1, 2
    // give 1, 0, 2. WriteTransforms relies on this, since writing a parent after its child would
    // move the child again.
    std::stable_sort(bodyOrder.begin(), bodyOrder.end(), [this](int x, int y) { return bodies[x].depth < bodies[y].depth; });
  }
  // Work queued too late for its own loop, such as a collider queued by a joint, waits for the
  // next call.
  dirty = !queuedColliders.empty() || !queuedBodies.empty() || !queuedJoints.empty();
}

// Transforms moved by code since the last step: static colliders move, riders follow their
// bodies, kinematic bodies take their pose, dynamic bodies are teleported.
void PhysicsWorld::Impl::SyncTransforms() {
  Prepare();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    ColliderEntry& e = colliders[i];
    if (!e.live) continue;
    Collider* c = e.collider.get();
    if (!c) continue;
    const Transform& t = c->transform();
    const unsigned long long v = t.version();
    // A compound child away from the body's own object is checked even at an unchanged version,
    // because its pose also depends on where the body's object is.
    if (v == e.version && !(e.inCompound && !e.onBodyObject)) continue;
    e.version = v;
    if (ChainOf(t) != e.chain) {
      e.needResolve = true;
      QueueCollider(static_cast<int>(i));
      continue;
    }
    // The scale is built into the shape by BuildShape, so a new one needs a rebuild and not just a
    // new pose.
    if (!(t.lossyScale() == e.scale)) {
      e.needShape = true;
      QueueCollider(static_cast<int>(i));
      continue;
    }
    if (e.inCompound) {
      BodyEntry& b = bodies[e.body];
      if (e.onBodyObject || !b.compound || !b.rb) continue;
      const btTransform pose = ChildPose(*b.rb, e, *c);
      // childPose changes only when a pose is applied, so small shifts that Near lets pass are not
      // forgotten: the next comparison still starts from the last applied pose.
      if (!Near(pose, e.childPose)) {
        e.childPose = pose;
        for (std::size_t k = 0; k < b.children.size(); ++k) {
          if (b.children[k] == static_cast<int>(i)) b.compound->updateChildTransform(static_cast<int>(k), pose, true);
        }
        // updateChildTransform refreshed only the compound's local bounds; the broadphase box of
        // the body has to follow.
        if (b.inWorld) UpdateBox(*b.body);
      }
    } else if (e.object) {
      const btTransform pose = WorldPoseOf(e, *c);
      if (!Finite(Ours(pose.getOrigin()))) continue;
      e.object->setWorldTransform(pose);
      // Setting the transform does not touch the broadphase; without this, queries would look for
      // the collider at its old place.
      UpdateBox(*e.object);
    }
  }
  for (int slot : bodyOrder) {
    BodyEntry& b = bodies[slot];
    Rigidbody* rb = b.rb.get();
    if (!b.live || !rb || !b.inWorld) continue;
    const Transform& t = rb->transform();
    const unsigned long long v = t.version();
    btRigidBody& body = *b.body;
    // A requested move takes precedence over a changed transform. It starts from the body's
    // current pose, so a rotation alone keeps the object's position.
    if (b.hasMovePosition || b.hasMoveRotation) {
      btTransform target = body.getWorldTransform();
      // Moves name the object's pose; the body sits at the centre of mass.
      Vector3 objPos = Ours(target.getOrigin()) - Ours(target.getRotation()) * rb->centerOfMass();
      Quaternion objRot = Ours(target.getRotation());
      if (b.hasMovePosition) objPos = b.movePosition;
      if (b.hasMoveRotation) objRot = b.moveRotation;
      target.setRotation(Bt(objRot));
      // With the object at (5, 0, 0), a centre of mass of (0, 1, 0) and a quarter turn about z,
      // the offset becomes (-1, 0, 0) and the body sits at (4, 0, 0).
      target.setOrigin(Bt(objPos + objRot * rb->centerOfMass()));
      body.setWorldTransform(target);
      // A kinematic body keeps its old interpolation pose, because Bullet derives its velocity
      // from the difference between the two.
      if (!b.kinematic) body.setInterpolationWorldTransform(target);
      body.activate(true);
      b.hasMovePosition = b.hasMoveRotation = false;
      b.movedThisStep = true;
    } else if (v != b.version) {
      if (ChainOf(t) != b.chain) {
        b.chain = ChainOf(t);
        b.depth = DepthOf(t);
        // The loop is walking bodyOrder, so it is not sorted here. Both flags are needed: without
        // dirty, the closing Prepare would return before looking at orderDirty.
        orderDirty = true;
        dirty = true;
      }
      const btTransform pose = BodyPoseFromObject(*rb);
      if (Finite(Ours(pose.getOrigin())) && Finite(Ours(pose.getRotation()))) {
        body.setWorldTransform(pose);
        // Both poses jump together, so the teleport is not taken for motion.
        body.setInterpolationWorldTransform(pose);
        UpdateBox(body);
        if (!b.kinematic) body.activate(true);
      }
    }
    b.version = v;
  }
  Prepare();
}

void PhysicsWorld::Impl::WriteTransforms() {
  for (int slot : bodyOrder) {
    BodyEntry& b = bodies[slot];
    Rigidbody* rb = b.rb.get();
    if (!b.live || !rb || !b.inWorld) continue;
    const btRigidBody& body = *b.body;
    const bool moved = b.movedThisStep;
    b.movedThisStep = false;
    // A kinematic body is written back only after a requested move, a dynamic one only while
    // awake.
    if (b.kinematic ? !moved : !body.isActive()) continue;
    const btTransform& pose = body.getWorldTransform();
    const Quaternion rot = Ours(pose.getRotation());
    const Vector3 pos = Ours(pose.getOrigin()) - rot * rb->centerOfMass();
    if (!Finite(pos) || !Finite(rot)) continue;
    Transform& t = rb->transform();
    // An equal pose is not written, which spares the colliders below a needless check in the next
    // SyncTransforms.
    if (t.position() == pos && t.rotation() == rot) continue;
    t.SetPositionAndRotation(pos, rot);
  }
  // Versions are read after all writes, since writing a parent can also change its children's.
  // Otherwise the next SyncTransforms would take these writes for moves by code, and teleport and
  // wake the bodies.
  for (int slot : bodyOrder) {
    BodyEntry& b = bodies[slot];
    if (Rigidbody* rb = b.rb.get(); b.live && rb) b.version = rb->transform().version();
  }
}

void PhysicsWorld::SyncTransforms() { impl_->SyncTransforms(); }

}  // namespace engine
