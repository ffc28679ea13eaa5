// Sphere casts: Bullet's convex sweep finds the first solid collider a moving ball touches.
#include "platform/physics/world_internal.h"

namespace engine {

namespace {

// Beyond the ball's radius, what Bullet's cast against a triangle may still count as touching.
constexpr btScalar kSweepSlack = 0.1f;

}  // namespace

struct PhysicsWorld::Impl::SweepCallback final : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const Impl& w, int ignoredBody, int mask, const btVector3& f, const btVector3& t, btScalar r)
      : world(w), ignored(ignoredBody), layerMask(mask), from(f), to(t), radius(r) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o || (ignored >= 0 && o->getUserIndex3() == ignored)) return false;
    if (proxy->m_collisionFilterGroup & (kStaticTrigger | kBodyTrigger)) return false;
    // A mesh whose triangles are all out of the ball's reach would give no hit: not cast at all.
    return !world.MissesMesh(from, to, o, o->getCollisionShape(), o->getWorldTransform(), radius + kSweepSlack);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // A fraction of 0 is a ball that starts touching: not a hit, as with rays.
    if (!(r.m_hitFraction > 0) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const int slot = world.ColliderOf(r.m_hitCollisionObject, index);
    if (slot < 0) return m_closestHitFraction;
    const ColliderEntry& e = world.colliders[slot];
    const Collider* c = e.collider.get();
    if (!e.live || e.trigger || !c || !(layerMask & (1 << (c->gameObject().layer() & 31)))) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hitSlot = slot;
    point = r.m_hitPointLocal;  // world space in a sweep
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  const Impl& world;
  int ignored;
  int layerMask;
  btVector3 from, to;
  btScalar radius;
  int hitSlot = -1;
  btVector3 point{0, 0, 0}, normal{0, 1, 0};
};

bool PhysicsWorld::SphereCast(const Rigidbody* ignored, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              RaycastHit* hit, int layerMask) {
  Impl& w = *impl_;  // as it is: bringing it up to date here would change what the next step does
  if (!Finite(origin) || !Finite(direction) || !(radius > 0) || !Finite(radius) || std::isnan(maxDistance) || maxDistance < 0) {
    return false;
  }
  const float length = direction.magnitude();
  if (!(length > 1e-9f)) return false;
  const float distance = std::min(maxDistance, 1e6f);
  const btVector3 from = Bt(origin), to = Bt(origin + direction / length * distance);
  const btSphereShape ball(radius);
  Impl::SweepCallback callback(w, ignored ? ignored->slot_ : -1, layerMask, from, to, radius);
  w.world.convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                          callback, 0);
  if (callback.hitSlot < 0) return false;
  if (hit) {
    hit->point = Ours(callback.point);
    hit->normal = Ours(callback.normal.normalized());
    hit->distance = callback.m_closestHitFraction * distance;
    hit->collider = w.colliders[callback.hitSlot].collider;
  }
  return true;
}

}  // namespace engine
