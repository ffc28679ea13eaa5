// Colliders in the world: where each one belongs (a body's compound, or standing alone) and the
// Bullet object of those that stand alone.
#include "platform/physics/world_internal.h"

#include "platform/physics/mesh_collider.h"

namespace engine {

// The nearest Rigidbody in the world on the collider's object or its parents, or -1.
int PhysicsWorld::Impl::ResolveBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    // A Rigidbody outside the world has no slot and is passed over, so the search goes on to one
    // further up.
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->slot_ >= 0) return rb->slot_;
  }
  return -1;
}

void PhysicsWorld::Impl::RemoveObject(ColliderEntry& e) {
  if (!e.object) return;
  // Bullet's world holds a plain pointer to the object, so it is taken out before it is freed.
  world.removeCollisionObject(e.object.get());
  e.object.reset();
}

void PhysicsWorld::Impl::DropShape(ColliderEntry& e) {
  // Parked instead of freed, because a body's compound may point at the shape until its next
  // Build.
  if (e.shape) graveyard.push_back(std::move(e.shape));
}

void PhysicsWorld::Impl::PurgePairs(int slot) {
  // Slots are reused: a pair left behind would make a new collider in this slot look as if it had
  // been touching already. The erased pair also yields no exit event.
  std::erase_if(pairs, [slot](const Pair& p) { return p.a == slot || p.b == slot; });
}

// Where the collider's shape sits in the world now.
btTransform PhysicsWorld::Impl::WorldPoseOf(const ColliderEntry& e, const Collider& c) const {
  btTransform pose = PoseOf(c.transform());
  pose.setOrigin(pose.getOrigin() + pose.getBasis() * Bt(e.center));
  return pose;
}

// A collider that stands alone in the world: static, or a trigger or mesh riding on a body.
void PhysicsWorld::Impl::MakeObject(int slot, ColliderEntry& e, Collider& c) {
  RemoveObject(e);
  if (!e.shape || !e.shape->get()) return;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(e.shape->get());
  object->setWorldTransform(WorldPoseOf(e, c));
  object->setUserIndex(kColliderObject);
  object->setUserIndex2(slot);
  // The body's slot, or a negative value for a static collider.
  object->setUserIndex3(e.body);
  int flags = 0, group = 0;
  if (e.body < 0) {
    flags = btCollisionObject::CF_STATIC_OBJECT;
    group = e.trigger ? kStaticTrigger : kStaticSolid;
    object->setActivationState(ISLAND_SLEEPING);
  } else {
    // It rides on a body, so its pose is set from outside and not by the simulation;
    // DISABLE_DEACTIVATION keeps it from falling asleep.
    flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    group = e.trigger ? kBodyTrigger : kKinematic;
    object->setActivationState(DISABLE_DEACTIVATION);
  }
  // Overlaps still produce contact points for the events, but nothing is pushed.
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  world.addCollisionObject(object.get(), group, MaskOf(group));
  e.object = std::move(object);
  e.box.current = false;
}

// Settles the place first, then the shape, then the Bullet object, since each step depends on the
// one before. A collider in a compound gets no object; its body is queued for a build instead.
void PhysicsWorld::Impl::PrepareCollider(int slot) {
  ColliderEntry& e = colliders[slot];
  e.queued = false;
  Collider* c = e.collider.get();
  if (!e.live || !c) return;
  if (e.needResolve) {
    e.needResolve = false;
    const int body = ResolveBody(*c);
    if (body != e.body || e.trigger != c->isTrigger()) {
      // The old body has to drop this child, so it is marked before e.body is overwritten.
      if (e.body >= 0 && e.inCompound) MarkBuild(e.body);
      RemoveObject(e);
      e.body = body;
      e.trigger = c->isTrigger();
      e.needShape = e.needShape || !e.shape;
      e.inCompound = false;
      // Solid primitive shapes join the compound; triggers and meshes stand alone even when they
      // belong to a body.
      if (body >= 0 && !e.trigger && !e.isMesh) {
        e.inCompound = true;
        MarkBuild(body);
      }
    }
    e.chain = ChainOf(c->transform());
    e.onBodyObject = body >= 0 && bodies[body].rb.get() && &bodies[body].rb->gameObject() == &c->gameObject();
  }
  if (e.needShape) {
    e.needShape = false;
    BuildShape(e, *c);
    if (e.inCompound) {
      // The compound points at the replaced shape, so the whole body is built again.
      MarkBuild(e.body);
    } else {
      MakeObject(slot, e, *c);
    }
  } else if (!e.inCompound && !e.object) {
    // The shape is still good but the collider now stands alone without an object, as after its
    // body left the world.
    MakeObject(slot, e, *c);
  }
  e.version = c->transform().version();
}

int PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int index) const {
  const int kind = o->getUserIndex(), id = o->getUserIndex2();
  if (kind == kColliderObject) return id;
  if (kind != kBodyObject || id < 0 || id >= static_cast<int>(bodies.size())) return -1;
  const auto& children = bodies[id].children;
  // children follows the compound's child order. The entry can be -1 when that collider has left
  // and the body is not rebuilt yet.
  if (index >= 0 && index < static_cast<int>(children.size())) return children[index];
  // Without a usable child index the answer is clear only when the body has a single collider.
  return children.size() == 1 ? children[0] : -1;
}

// --- colliders -----------------------------------------------------------------------------

void PhysicsWorld::Enter(Collider& collider) {
  if (collider.slot_ >= 0) return;
  Impl& w = *impl_;
  const int slot = Allocate(w.colliders, w.freeColliders);
  ColliderEntry& e = w.colliders[slot];
  e = ColliderEntry{};
  e.collider = Ref<Collider>(collider);
  // StillIn compares this number, so an event made for an earlier collider in the same slot is not
  // delivered to this one.
  e.generation = w.nextGeneration++;
  e.live = true;
  e.trigger = collider.isTrigger();
  e.isMesh = dynamic_cast<MeshCollider*>(&collider) != nullptr;
  e.body = -2;  // unresolved: PrepareCollider always places it
  e.needResolve = true;
  e.needShape = true;
  collider.slot_ = slot;
  w.QueueCollider(slot);
}

void PhysicsWorld::Leave(Collider& collider) {
  const int slot = collider.slot_;
  if (slot < 0) return;
  Impl& w = *impl_;
  ColliderEntry& e = w.colliders[slot];
  w.RemoveObject(e);
  // Must come before e.body is cleared below, or the body would keep the departed shape.
  if (e.inCompound && e.body >= 0) w.MarkBuild(e.body);
  w.DropShape(e);
  w.PurgePairs(slot);
  e.live = false;
  e.collider = nullptr;
  e.inCompound = false;
  e.body = -1;
  collider.slot_ = -1;
  w.freeColliders.push_back(slot);
  // A compound may still list the slot until it is rebuilt.
  for (auto& b : w.bodies) std::replace(b.children.begin(), b.children.end(), slot, -1);
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
  if (collider.slot_ < 0) return;
  ColliderEntry& e = impl_->colliders[collider.slot_];
  e.needShape = true;
  e.needResolve = true;  // a trigger flag change moves it in or out of its body's compound
  impl_->QueueCollider(collider.slot_);
}

Bounds PhysicsWorld::ColliderBounds(const Collider& collider) {
  Impl& w = *impl_;
  // Brings queued shape and placement changes in first, so the box fits the collider as it is now.
  w.Prepare();
  if (collider.slot_ < 0) return {};
  const ColliderEntry& e = w.colliders[collider.slot_];
  if (!e.shape || !e.shape->get()) return {};
  btTransform pose;
  if (e.object) {
    pose = e.object->getWorldTransform();
  } else if (e.inCompound && e.body >= 0 && w.bodies[e.body].body) {
    // A compound child has no object of its own: its world pose is the body's times its pose in
    // the body. An unturned body at (10, 0, 0) with a child at (2, 0.5, 0) gives (12, 0.5, 0).
    pose = w.bodies[e.body].body->getWorldTransform() * e.childPose;
  } else {
    return {};
  }
  btVector3 lo, hi;
  e.shape->get()->getAabb(pose, lo, hi);
  return Bounds::FromMinMax(Ours(lo), Ours(hi));
}
}  // namespace engine
