// Joints: a hinge or a cone-twist constraint between a body and another one, or the world.
#include "platform/physics/world_internal.h"

#include "platform/engine/log.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/hinge_joint.h"

namespace engine {

// Turns joint components into Bullet constraints, lazily and by slot. Enter, JointChanged and
// ReleaseJoints only queue a slot; PrepareJoint builds the constraint later, once the bodies it
// needs are in the world. The JointEntry owns the constraint while Bullet's world keeps a bare
// pointer to it, so it must leave the world before it is freed. JointHolds and HingeAngle run
// Prepare first, so their answers include queued changes.
void PhysicsWorld::Impl::RemoveConstraint(JointEntry& j) {
  if (!j.constraint) return;
  world.removeConstraint(j.constraint.get());
  j.constraint.reset();
}

// Joints that hold this body let go; they are made again once both bodies are back.
void PhysicsWorld::Impl::ReleaseJoints(int body) {
  for (std::size_t i = 0; i < joints.size(); ++i) {
    JointEntry& j = joints[i];
    if (!j.live || !j.constraint || (j.bodyA != body && j.bodyB != body)) continue;
    RemoveConstraint(j);
    QueueJoint(static_cast<int>(i));
  }
}

// Makes second perpendicular to first by subtracting its part along first, then completes a
// right-handed basis with a cross product. A near-zero first becomes the x axis, and a second
// parallel to first is replaced by some perpendicular. With firstColumn 0, (1,0,0) and (1,1,0)
// give the identity. setValue takes rows, so the vectors end up as columns.
btMatrix3x3 PhysicsWorld::Impl::Basis(Vector3 first, Vector3 second, int firstColumn) {
  btVector3 a = Bt(first);
  if (a.length2() < 1e-12f) a = btVector3(1, 0, 0);
  a.normalize();
  btVector3 b = Bt(second);
  b -= a * a.dot(b);
  if (b.length2() < 1e-12f) b = AnyPerpendicular(a);
  b.normalize();
  const btVector3 c = a.cross(b);
  btMatrix3x3 m;
  if (firstColumn == 0) {  // x = twist, y = swing, z = the third
    m.setValue(a.x(), b.x(), c.x(), a.y(), b.y(), c.y(), a.z(), b.z(), c.z());
  } else {  // z = hinge axis, x = second, y = z cross x
    const btVector3 y = a.cross(b);
    m.setValue(b.x(), y.x(), a.x(), b.y(), y.y(), a.y(), b.z(), y.z(), a.z());
  }
  return m;
}

btVector3 PhysicsWorld::Impl::AnyPerpendicular(const btVector3& n) {
  btVector3 p, q;
  btPlaneSpace1(n, p, q);
  return p;
}

void PhysicsWorld::Impl::PrepareJoint(int slot) {
  JointEntry& j = joints[slot];
  j.queued = false;
  Joint* joint = j.joint.get();
  // A slot can be queued twice when it is freed and reused in between; the constraint check makes
  // the second pass harmless.
  if (!j.live || !joint || j.constraint) return;
  Rigidbody* rbA = joint->GetComponent<Rigidbody>();
  if (!rbA || rbA->slot_ < 0 || !bodies[rbA->slot_].inWorld) {
    if (!rbA && !j.warned) {
      j.warned = true;
      Log("joint on " + joint->gameObject().path() + " has no Rigidbody on its object");
    }
    return;
  }
  Rigidbody* rbB = joint->connectedBody().get();
  // A handle that is set but no longer resolves is not the same as none: the joint then waits
  // instead of being pinned to the world.
  const bool wantsB = joint->connectedBody().handle() != Handle{};
  if (wantsB && (!rbB || rbB->slot_ < 0 || !bodies[rbB->slot_].inWorld)) return;
  if (rbB == rbA) return;
  btRigidBody& a = *bodies[rbA->slot_].body;
  btRigidBody& b = rbB ? *bodies[rbB->slot_].body : btTypedConstraint::getFixedBody();

  const auto* character = dynamic_cast<const CharacterJoint*>(joint);
  const auto* hinge = dynamic_cast<const HingeJoint*>(joint);
  if (!character && !hinge) return;
  const Transform& ta = joint->transform();
  const btMatrix3x3 basis =
      character ? Basis(joint->axis(), character->swingAxis(), 0) : Basis(joint->axis(), Vector3::up(), 2);
  // The frame in the world: the anchor through the object's scale, the axes through its rotation.
  btTransform frameWorld(btMatrix3x3(Bt(ta.rotation())) * basis, Bt(ta.TransformPoint(joint->anchor())));
  btTransform frameA = a.getWorldTransform().inverse() * frameWorld;
  const btTransform objectB = rbB ? PoseOf(rbB->transform()) : btTransform::getIdentity();
  // B's side of the frame is captured once and reused on rebuilds while the flag stays set, so
  // bodies that have drifted do not redefine the rest pose. With B unrotated at (0,2,0) and the
  // anchor at (0,3,0), (0,1,0) is stored. Without B it is kept in world space.
  if (!joint->connectedFrameSet_) {
    const btTransform inB = objectB.inverse() * frameWorld;
    joint->connectedAnchor_ = Ours(inB.getOrigin());
    joint->connectedRotation_ = Ours(inB.getRotation());
    joint->connectedFrameSet_ = true;
  }
  const btTransform stored(Bt(joint->connectedRotation_), Bt(joint->connectedAnchor_));
  // The stored frame is relative to the object's pose, but Bullet wants it relative to the body's
  // own transform, hence the detour through world space.
  const btTransform frameB = b.getWorldTransform().inverse() * objectB * stored;

  std::unique_ptr<btTypedConstraint> made;
  if (character) {
    const float lo = character->lowTwistLimit(), hi = character->highTwistLimit();
    // Bullet's twist limit is symmetric, so frame A is turned about its twist axis to the middle
    // of the range and half the width becomes the limit: -20 to 70 degrees gives a turn of 25 and
    // a span of 45.
    const float mid = 0.5f * (lo + hi) * mathf::kDeg2Rad;
    btTransform rotatedA = frameA;
    rotatedA.setBasis(frameA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), mid)));
    auto cone = std::make_unique<btConeTwistConstraint>(a, b, rotatedA, frameB);
    // Spans are held to at least one degree, which also covers a high twist limit below the low
    // one.
    cone->setLimit(std::max(character->swing1Limit(), 1.0f) * mathf::kDeg2Rad,
                   std::max(character->swing2Limit(), 1.0f) * mathf::kDeg2Rad,
                   std::max(0.5f * (hi - lo), 1.0f) * mathf::kDeg2Rad);
    made = std::move(cone);
  } else {
    auto h = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
    if (hinge->useLimits()) {
      h->setLimit(hinge->minLimit() * mathf::kDeg2Rad, hinge->maxLimit() * mathf::kDeg2Rad);
    }
    made = std::move(h);
  }
  j.bodyA = rbA->slot_;
  j.bodyB = rbB ? rbB->slot_ : -1;
  // Bullet's flag disables collisions between the linked bodies, hence the negation.
  world.addConstraint(made.get(), !joint->enableCollision());
  j.constraint = std::move(made);
  // A sleeping body would not respond to the new constraint until something woke it.
  a.activate(true);
  if (rbB) b.activate(true);
}

// --- joints --------------------------------------------------------------------------------

void PhysicsWorld::Enter(Joint& joint) {
  if (joint.slot_ >= 0) return;
  Impl& w = *impl_;
  const int slot = Allocate(w.joints, w.freeJoints);
  JointEntry& j = w.joints[slot];
  // A reused slot still carries its former joint's bodies and warned flag, so it is reset whole.
  j = JointEntry{};
  j.joint = Ref<Joint>(joint);
  j.live = true;
  joint.slot_ = slot;
  w.QueueJoint(slot);
}

void PhysicsWorld::Leave(Joint& joint) {
  const int slot = joint.slot_;
  if (slot < 0) return;
  Impl& w = *impl_;
  JointEntry& j = w.joints[slot];
  w.RemoveConstraint(j);
  // The slot may still be queued; PrepareJoint skips it because it is no longer live.
  j.live = false;
  j.joint = nullptr;
  joint.slot_ = -1;
  w.freeJoints.push_back(slot);
}

// Drops the constraint at once and defers the rebuild, so several changes before the next Prepare
// cost one rebuild.
void PhysicsWorld::JointChanged(Joint& joint) {
  if (joint.slot_ < 0) return;
  Impl& w = *impl_;
  JointEntry& j = w.joints[joint.slot_];
  w.RemoveConstraint(j);
  w.QueueJoint(joint.slot_);
}

bool PhysicsWorld::JointHolds(const Joint& joint) {
  impl_->Prepare();
  return joint.slot_ >= 0 && impl_->joints[joint.slot_].constraint != nullptr;
}

// Degrees; 0 also stands for a joint that is not in the world, has no constraint yet or is not a
// hinge.
float PhysicsWorld::HingeAngle(const Joint& joint) {
  impl_->Prepare();
  if (joint.slot_ < 0) return 0.0f;
  auto* hinge = dynamic_cast<btHingeConstraint*>(impl_->joints[joint.slot_].constraint.get());
  return hinge ? hinge->getHingeAngle() * mathf::kRad2Deg : 0.0f;
}
}  // namespace engine
