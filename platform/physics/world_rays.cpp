// Ray casts: the broadphase finds candidates, exact tests per shape decide.
#include "platform/physics/world_internal.h"

namespace engine {
namespace {

constexpr float kMaxRay = 1e6f;

}  // namespace

struct PhysicsWorld::Impl::RayCallback final : btCollisionWorld::RayResultCallback {
  RayCallback(const Impl& w, int ignoredBody, int mask) : world(w), ignored(ignoredBody), layerMask(mask) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // capsules: the closer of Bullet's casts
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o) return false;
    if (ignored >= 0 && o->getUserIndex3() == ignored) return false;
    if (proxy->m_collisionFilterGroup & (kStaticTrigger | kBodyTrigger)) return false;
    if (o->getUserIndex() == kColliderObject) {
      // What addSingleResult would turn away is not tested at all: triggers and other layers.
      const int slot = o->getUserIndex2();
      if (slot < 0 || slot >= static_cast<int>(world.colliders.size())) return false;
      const ColliderEntry& e = world.colliders[slot];
      const Collider* c = e.collider.get();
      return e.live && !e.trigger && c && (layerMask & (1 << (c->gameObject().layer() & 31)));
    }
    return o->getUserIndex() == kBodyObject;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const int slot = world.ColliderOf(r.m_collisionObject, index);
    if (slot < 0) return m_closestHitFraction;
    const ColliderEntry& e = world.colliders[slot];
    Collider* c = e.collider.get();
    if (!e.live || e.trigger || !c || !(layerMask & (1 << (c->gameObject().layer() & 31)))) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hitSlot = slot;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  const Impl& world;
  int ignored;
  int layerMask;
  int hitSlot = -1;
  btVector3 normal{0, 1, 0};
};

// Hands a compound child's index on with each hit, as Bullet does for its own compounds.
struct PhysicsWorld::Impl::ChildAdder final : btCollisionWorld::RayResultCallback {
  ChildAdder(RayCallback& u, int c) : user(u), child(c) {
    m_closestHitFraction = u.m_closestHitFraction;
    m_flags = u.m_flags;
  }
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    if (child >= 0) r.m_localShapeInfo = &info;
    const btScalar f = user.addSingleResult(r, normalInWorldSpace);
    m_closestHitFraction = user.m_closestHitFraction;
    return f;
  }
  RayCallback& user;
  int child;
};

// Entering a box (in its own space) between from (t = 0) and to (t = 1); a ray that starts
// inside does not hit it, as with every convex shape.
bool PhysicsWorld::Impl::RayBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& t, btVector3& normal) {
  const btVector3 d = to - from;
  btScalar enter = 0, leave = 1;
  int axis = -1;
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(d[a]) < 1e-12f) {
      if (from[a] < -half[a] || from[a] > half[a]) return false;
      continue;
    }
    btScalar t1 = (-half[a] - from[a]) / d[a], t2 = (half[a] - from[a]) / d[a];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) enter = t1, axis = a;
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;
  t = enter;
  normal.setValue(0, 0, 0);
  normal[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}

bool PhysicsWorld::Impl::RaySphere(const btVector3& from, const btVector3& to, btScalar radius, btScalar& t, btVector3& normal) {
  const btVector3 d = to - from;
  const btScalar a = d.length2(), b = 2 * from.dot(d), c = from.length2() - radius * radius;
  if (c <= 0 || a <= 0) return false;  // starts inside
  const btScalar disc = b * b - 4 * a * c;
  if (disc < 0) return false;
  t = (-b - std::sqrt(disc)) / (2 * a);
  if (t < 0 || t > 1) return false;
  normal = (from + d * t).normalized();
  return true;
}

void PhysicsWorld::Impl::TestShape(const btVector3& from, const btVector3& to, const btCollisionObject* object,
               const btCollisionShape* shape, const btTransform& pose, int child, RayCallback& callback) const {
  const int type = shape->getShapeType();
  if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) {
    const btTransform inverse = pose.inverse();
    btScalar t = 1;
    btVector3 n;
    const bool hit = type == BOX_SHAPE_PROXYTYPE
                         ? RayBox(inverse * from, inverse * to, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, n)
                         : RaySphere(inverse * from, inverse * to, static_cast<const btSphereShape*>(shape)->getRadius(), t, n);
    if (!hit || t >= callback.m_closestHitFraction) return;
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    btCollisionWorld::LocalRayResult result(object, child >= 0 ? &info : nullptr, pose.getBasis() * n, t);
    callback.addSingleResult(result, true);
  } else if (type == COMPOUND_SHAPE_PROXYTYPE) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      TestShape(from, to, object, compound->getChildShape(i), pose * compound->getChildTransform(i), i, callback);
    }
  } else {
    // Triangle meshes (exact in Bullet) and capsules.
    if (MissesMesh(from, to, object, shape, pose)) return;
    ChildAdder adder(callback, child);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(object), shape, pose, adder);
  }
}

// A ray that meets no cell of a mesh's footprint can hit none of its triangles: the walk down
// the mesh's tree would find nothing.
bool PhysicsWorld::Impl::MissesMesh(const btVector3& from, const btVector3& to, const btCollisionObject* object,
                                    const btCollisionShape* shape, const btTransform& pose) const {
  if (!shape->isConcave() || object->getUserIndex() != kColliderObject) return false;
  const int slot = object->getUserIndex2();
  if (slot < 0 || slot >= static_cast<int>(colliders.size())) return false;
  const ShapeHolder* holder = colliders[slot].shape.get();
  if (!holder || holder->get() != shape || !holder->footprint) return false;
  const btTransform inverse = pose.inverse();
  return !holder->footprint->MayHit(Ours(inverse * from), Ours(inverse * to));
}

// The broadphase finds what the ray's box touches; TestShape does the rest exactly
// (Bullet's own convex cast misses large boxes far from their centre).
struct PhysicsWorld::Impl::BroadphaseRay final : btBroadphaseRayCallback {
  BroadphaseRay(const Impl& w, const btVector3& f, const btVector3& t, RayCallback& c) : world(w), from(f), to(t), callback(c) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (callback.m_closestHitFraction == 0) return false;
    if (!callback.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    world.TestShape(from, to, o, o->getCollisionShape(), o->getWorldTransform(), -1, callback);
    return true;
  }
  const Impl& world;
  btVector3 from, to;
  RayCallback& callback;
};

bool PhysicsWorld::Impl::Raycast(int ignoredBody, Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, int layerMask) {
  Prepare();
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0) return false;
  const float length = direction.magnitude();
  if (!(length > 1e-9f)) return false;
  const float distance = std::min(maxDistance, kMaxRay);
  const btVector3 from = Bt(origin);
  const btVector3 to = Bt(origin + direction / length * distance);
  RayCallback callback(*this, ignoredBody, layerMask);
  BroadphaseRay ray(*this, from, to, callback);
  broadphase.rayTest(from, to, ray);
  if (callback.hitSlot < 0) return false;
  if (hit) {
    hit->point = Ours(from.lerp(to, callback.m_closestHitFraction));
    hit->normal = Ours(callback.normal.normalized());
    hit->distance = callback.m_closestHitFraction * distance;
    hit->collider = colliders[callback.hitSlot].collider;
  }
  return true;
}

bool PhysicsWorld::Raycast(const Rigidbody* ignored, Vector3 origin, Vector3 direction, float maxDistance,
                           RaycastHit* hit, int layerMask) {
  return impl_->Raycast(ignored ? ignored->slot_ : -1, origin, direction, maxDistance, hit, layerMask);
}
}  // namespace engine
