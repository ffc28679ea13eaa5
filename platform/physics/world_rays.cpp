// Ray casts: an index of our own (or the broadphase) finds candidates, exact tests per shape decide.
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
    if (MissesMesh(from, to, object, shape, pose, 0)) return;
    ChildAdder adder(callback, child);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(object), shape, pose, adder);
  }
}

// A ray that meets no cell of a mesh's footprint can hit none of its triangles: the walk down
// the mesh's tree would find nothing. Likewise a ball of radius reach moved along it.
bool PhysicsWorld::Impl::MissesMesh(const btVector3& from, const btVector3& to, const btCollisionObject* object,
                                    const btCollisionShape* shape, const btTransform& pose, btScalar reach) const {
  if (!shape->isConcave() || object->getUserIndex() != kColliderObject) return false;
  const int slot = object->getUserIndex2();
  if (slot < 0 || slot >= static_cast<int>(colliders.size())) return false;
  const ShapeHolder* holder = colliders[slot].shape.get();
  if (!holder || holder->get() != shape || !holder->footprint) return false;
  const btTransform inverse = pose.inverse();
  const Vector3 a = Ours(inverse * from), b = Ours(inverse * to);
  if (reach == 0) return !holder->footprint->MayHit(a, b);
  const Vector3 low{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  const Vector3 high{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  return !holder->footprint->MayMeet(low - Vector3::one() * reach, high + Vector3::one() * reach);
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

namespace {

// The index's cells are this wide (metres); an object over more of them than this is looked
// at by every ray, and a ray over more cells than this along either axis walks the broadphase.
constexpr float kIndexCell = 4.0f;
constexpr std::int64_t kMostCellsPerObject = 16;
constexpr std::int32_t kMostCellsAlongRay = 32;
// Beyond this the cells' float noise is no longer small beside the padding.
constexpr float kIndexReach = 1e6f;

// A little more than float noise, at a distance of reach from the origin.
float PaddingAt(float reach) { return 0.01f + 1e-5f * reach; }

std::int32_t CellOf(float at) { return static_cast<std::int32_t>(std::floor(at / kIndexCell)); }

std::uint32_t BucketOf(std::int32_t column, std::int32_t row) {
  const std::uint32_t h = static_cast<std::uint32_t>(column) * 0x9E3779B1u ^ static_cast<std::uint32_t>(row) * 0x85EBCA77u;
  return h >> (32 - RayIndex::kBucketBits);
}

}  // namespace

void PhysicsWorld::Impl::BuildRayIndex() {
  RayIndex& index = rayIndex;
  index.builtAt = broadphase.changes;
  if (index.listedAt != broadphase.memberships) {
    index.listedAt = broadphase.memberships;
    index.entries.clear();
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      const auto* proxy = static_cast<const btDbvtProxy*>(objects[i]->getBroadphaseHandle());
      // A trigger is never a ray's candidate (RayCallback turns it away by its group too).
      if (!proxy || (proxy->m_collisionFilterGroup & (kStaticTrigger | kBodyTrigger))) continue;
      index.entries.push_back({objects[i], proxy, 0, 0, 0, 0});
    }
    index.seen.assign(index.entries.size(), 0);
    index.ray = 0;
  }
  // The boxes may have moved: the cells again.
  index.usable = true;
  index.wide.clear();
  index.bucketStart.assign((std::size_t{1} << RayIndex::kBucketBits) + 1, 0);
  for (std::uint32_t entry = 0; entry < index.entries.size(); ++entry) {
    RayIndex::Entry& e = index.entries[entry];
    if (!e.proxy->leaf) {
      index.usable = false;
      return;
    }
    const btVector3 &lo = e.proxy->leaf->volume.Mins(), &hi = e.proxy->leaf->volume.Maxs();
    const float reach = std::max(std::max(std::fabs(lo.x()), std::fabs(lo.z())), std::max(std::fabs(hi.x()), std::fabs(hi.z())));
    if (!(reach < kIndexReach)) {  // also not a number
      index.usable = false;        // the trees' answer is the only safe one
      return;
    }
    const float pad = PaddingAt(reach);
    e.column0 = CellOf(lo.x() - pad), e.column1 = CellOf(hi.x() + pad), e.row0 = CellOf(lo.z() - pad), e.row1 = CellOf(hi.z() + pad);
    if (std::int64_t{e.column1 - e.column0 + 1} * (e.row1 - e.row0 + 1) > kMostCellsPerObject) {
      index.wide.push_back(entry);
      e.column1 = e.column0 - 1;  // in no bucket
      continue;
    }
    for (std::int32_t c = e.column0; c <= e.column1; ++c) {
      for (std::int32_t r = e.row0; r <= e.row1; ++r) ++index.bucketStart[BucketOf(c, r) + 1];
    }
  }
  for (std::size_t b = 1; b < index.bucketStart.size(); ++b) index.bucketStart[b] += index.bucketStart[b - 1];
  index.inBuckets.resize(index.bucketStart.back());
  std::uint32_t next[std::size_t{1} << RayIndex::kBucketBits];  // each bucket's fill so far
  std::copy(index.bucketStart.begin(), index.bucketStart.end() - 1, next);
  for (std::uint32_t entry = 0; entry < index.entries.size(); ++entry) {
    const RayIndex::Entry& e = index.entries[entry];
    for (std::int32_t c = e.column0; c <= e.column1; ++c) {
      for (std::int32_t r = e.row0; r <= e.row1; ++r) index.inBuckets[next[BucketOf(c, r)]++] = entry;
    }
  }
}

// The broadphase's walk hands the ray every object whose box it meets, and the nearest hit
// wins, the first reached among equals. The index finds the same objects (a box met is met in
// every tree node holding it), in another order: the same answer unless two objects tie for
// the nearest, which only the walk's order settles.
PhysicsWorld::Impl::IndexAnswer PhysicsWorld::Impl::RayThroughIndex(const BroadphaseRay& ray, RayCallback& callback) {
  if (rayIndex.builtAt != broadphase.changes) BuildRayIndex();
  RayIndex& index = rayIndex;
  if (!index.usable) return IndexAnswer::Unsure;
  for (int a = 0; a < 3; ++a) {
    if (!Finite(ray.m_rayDirectionInverse[a])) return IndexAnswer::Unsure;
  }
  const btVector3 &from = ray.from, &to = ray.to;
  const float reach = std::max(std::max(std::fabs(from.x()), std::fabs(from.z())), std::max(std::fabs(to.x()), std::fabs(to.z())));
  if (!(reach < kIndexReach)) return IndexAnswer::Unsure;
  const float pad = PaddingAt(reach);
  const std::int32_t c0 = CellOf(std::min(from.x(), to.x()) - pad), c1 = CellOf(std::max(from.x(), to.x()) + pad);
  if (c1 - c0 + 1 > kMostCellsAlongRay) return IndexAnswer::Unsure;
  if (CellOf(std::max(from.z(), to.z()) + pad) - CellOf(std::min(from.z(), to.z()) - pad) + 1 > kMostCellsAlongRay) {
    return IndexAnswer::Unsure;
  }
  if (++index.ray == 0) {
    std::fill(index.seen.begin(), index.seen.end(), 0);
    index.ray = 1;
  }

  // Boxes clear of the ray's own by more than float noise cannot pass the exact test.
  const float clear = PaddingAt(std::max({reach, std::fabs(from.y()), std::fabs(to.y()), ray.m_lambda_max}));
  btVector3 rayLow = from, rayHigh = from;
  rayLow.setMin(to);
  rayHigh.setMax(to);
  rayLow -= btVector3(clear, clear, clear);
  rayHigh += btVector3(clear, clear, clear);
  const btDbvtVolume rayBox = btDbvtVolume::FromMM(rayLow, rayHigh);

  bool tie = false;
  auto look = [&](std::uint32_t entry) {
    const RayIndex::Entry& e = index.entries[entry];
    const btDbvtVolume& box = e.proxy->leaf->volume;
    if (!Intersect(box, rayBox)) return;
    btVector3 bounds[2] = {box.Mins(), box.Maxs()};
    btScalar enter = 1;
    if (!btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, bounds, enter, 0, ray.m_lambda_max)) return;
    if (!callback.needsCollision(const_cast<btDbvtProxy*>(e.proxy))) return;
    // Test with room for a hit level with the nearest so far, to see ties.
    const bool any = callback.hitSlot >= 0;
    const btScalar nearest = callback.m_closestHitFraction;
    const btScalar limit = any ? std::nextafter(nearest, btScalar(2)) : nearest;
    callback.m_closestHitFraction = limit;
    TestShape(from, to, e.object, e.object->getCollisionShape(), e.object->getWorldTransform(), -1, callback);
    if (!(callback.m_closestHitFraction < limit)) {
      callback.m_closestHitFraction = nearest;
    } else if (any && callback.m_closestHitFraction == nearest) {
      tie = true;
    } else {
      tie = false;
    }
  };
  for (std::uint32_t entry : index.wide) look(entry);
  const btVector3 d = to - from;
  for (std::int32_t c = c0; c <= c1; ++c) {
    // The ray's rows within this column (and a little either side).
    float zLow = std::min(from.z(), to.z()), zHigh = std::max(from.z(), to.z());
    if (std::fabs(d.x()) > 1e-6f) {
      const float left = static_cast<float>(c) * kIndexCell - pad, right = static_cast<float>(c + 1) * kIndexCell + pad;
      const float t0 = std::clamp((left - from.x()) / d.x(), 0.0f, 1.0f), t1 = std::clamp((right - from.x()) / d.x(), 0.0f, 1.0f);
      const float z0 = from.z() + d.z() * t0, z1 = from.z() + d.z() * t1;
      zLow = std::min(z0, z1);
      zHigh = std::max(z0, z1);
    }
    const std::int32_t r0 = CellOf(zLow - pad), r1 = CellOf(zHigh + pad);
    for (std::int32_t r = r0; r <= r1; ++r) {
      const std::uint32_t b = BucketOf(c, r);
      for (std::uint32_t k = index.bucketStart[b]; k < index.bucketStart[b + 1]; ++k) {
        const std::uint32_t entry = index.inBuckets[k];
        const RayIndex::Entry& e = index.entries[entry];
        if (index.seen[entry] == index.ray || c < e.column0 || c > e.column1 || r < e.row0 || r > e.row1) continue;
        index.seen[entry] = index.ray;
        look(entry);
      }
    }
  }
  return tie ? IndexAnswer::Tie : IndexAnswer::Found;
}

bool PhysicsWorld::Impl::Raycast(int ignoredBody, Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, int layerMask,
                                 bool indexed) {
  Prepare();
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0) return false;
  const float length = direction.magnitude();
  if (!(length > 1e-9f)) return false;
  const float distance = std::min(maxDistance, kMaxRay);
  const btVector3 from = Bt(origin);
  const btVector3 to = Bt(origin + direction / length * distance);
  auto answer = [&](const RayCallback& callback) {
    if (callback.hitSlot < 0) return false;
    if (hit) {
      hit->point = Ours(from.lerp(to, callback.m_closestHitFraction));
      hit->normal = Ours(callback.normal.normalized());
      hit->distance = callback.m_closestHitFraction * distance;
      hit->collider = colliders[callback.hitSlot].collider;
    }
    return true;
  };
  RayCallback callback(*this, ignoredBody, layerMask);
  const BroadphaseRay ray(*this, from, to, callback);
  if (indexed && RayThroughIndex(ray, callback) == IndexAnswer::Found) return answer(callback);
  RayCallback walked(*this, ignoredBody, layerMask);
  BroadphaseRay walk(*this, from, to, walked);
  broadphase.rayTest(from, to, walk);
  return answer(walked);
}

bool PhysicsWorld::Raycast(const Rigidbody* ignored, Vector3 origin, Vector3 direction, float maxDistance,
                           RaycastHit* hit, int layerMask) {
  return impl_->Raycast(ignored ? ignored->slot_ : -1, origin, direction, maxDistance, hit, layerMask, true);
}

bool PhysicsWorld::RaycastByWalk(const Rigidbody* ignored, Vector3 origin, Vector3 direction, float maxDistance,
                                 RaycastHit* hit, int layerMask) {
  return impl_->Raycast(ignored ? ignored->slot_ : -1, origin, direction, maxDistance, hit, layerMask, false);
}
}  // namespace engine
