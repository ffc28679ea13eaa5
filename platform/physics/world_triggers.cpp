// The narrow phase's one shortcut: a box or ball trigger against a triangle mesh is settled
// by an exact overlap test, without contact points.
#include "platform/physics/world_internal.h"

namespace engine {
namespace {

// --- exact overlap of a trigger with a mesh's triangles (a trigger needs no contact points) ---

// The triangle against a box centred at the origin with half extents h (separating axes).
bool TriangleOverlapsBox(const btVector3 v[3], const btVector3& h) {
  for (int a = 0; a < 3; ++a) {
    if (std::min({v[0][a], v[1][a], v[2][a]}) > h[a] || std::max({v[0][a], v[1][a], v[2][a]}) < -h[a]) return false;
  }
  const btVector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
  auto separated = [&](const btVector3& axis) {
    if (axis.length2() < 1e-12f) return false;
    const btScalar p0 = axis.dot(v[0]), p1 = axis.dot(v[1]), p2 = axis.dot(v[2]);
    const btScalar r = h.x() * std::fabs(axis.x()) + h.y() * std::fabs(axis.y()) + h.z() * std::fabs(axis.z());
    return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
  };
  if (separated(edges[0].cross(edges[1]))) return false;
  const btVector3 units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const btVector3& e : edges) {
    for (const btVector3& u : units) {
      if (separated(u.cross(e))) return false;
    }
  }
  return true;
}

// The triangle against a ball of radius r at the origin: the triangle's nearest point (Ericson).
bool TriangleOverlapsSphere(const btVector3 v[3], btScalar r) {
  const btVector3 p(0, 0, 0);
  const btVector3 &a = v[0], &b = v[1], &c = v[2];
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  btVector3 nearest;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  const btVector3 bp = p - b, cp = p - c;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp), d5 = ab.dot(cp), d6 = ac.dot(cp);
  const btScalar va = d3 * d6 - d5 * d4, vb = d5 * d2 - d1 * d6, vc = d1 * d4 - d3 * d2;
  if (d1 <= 0 && d2 <= 0) {
    nearest = a;
  } else if (d3 >= 0 && d4 <= d3) {
    nearest = b;
  } else if (vc <= 0 && d1 >= 0 && d3 <= 0) {
    nearest = a + ab * (d1 / (d1 - d3));
  } else if (d6 >= 0 && d5 <= d6) {
    nearest = c;
  } else if (vb <= 0 && d2 >= 0 && d6 <= 0) {
    nearest = a + ac * (d2 / (d2 - d6));
  } else if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    nearest = b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  } else {
    const btScalar denom = 1 / (va + vb + vc);
    nearest = a + ab * (vb * denom) + ac * (vc * denom);
  }
  return nearest.length2() <= r * r;
}

struct TriangleProbe final : btTriangleCallback {
  btTransform toShape;  // mesh space -> trigger space
  const btBoxShape* box = nullptr;
  btScalar radius = 0;
  bool hit = false;
  void processTriangle(btVector3* triangle, int, int) override {
    if (hit) return;
    const btVector3 v[3] = {toShape * triangle[0], toShape * triangle[1], toShape * triangle[2]};
    hit = box ? TriangleOverlapsBox(v, box->getHalfExtentsWithMargin()) : TriangleOverlapsSphere(v, radius);
  }
};

}  // namespace

void PhysicsWorld::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
  Impl& self = *static_cast<Dispatcher&>(d).impl;
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!pair.m_algorithm && self.TriggerAgainstMesh(a, b)) return;
  btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

bool PhysicsWorld::Impl::QuickTrigger(const btCollisionObject* o) {
  const int type = o->getCollisionShape()->getShapeType();
  return o->getUserIndex() == kColliderObject && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
         (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE);
}

bool PhysicsWorld::Impl::WasTouching(std::uint64_t key) const {
  auto at = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, std::uint64_t k) { return p.key < k; });
  return at != pairs.end() && at->key == key;
}

// A box or ball trigger against a triangle mesh: a trigger wants to know only whether they
// overlap, and Bullet's contact points cost some 15 us a step for a trigger resting in a road.
// True when the pair was settled here.
bool PhysicsWorld::Impl::TriggerAgainstMesh(const btCollisionObject* a, const btCollisionObject* b) {
  const btCollisionObject *trigger, *mesh;
  if (QuickTrigger(a) && b->getCollisionShape()->isConcave()) {
    trigger = a, mesh = b;
  } else if (QuickTrigger(b) && a->getCollisionShape()->isConcave()) {
    trigger = b, mesh = a;
  } else {
    return false;
  }
  if (mesh->getUserIndex() != kColliderObject) return false;
  const int t = trigger->getUserIndex2(), m = mesh->getUserIndex2();
  if (!dispatcher.needsCollision(trigger, mesh)) {
    // Both asleep: nothing moved, so nothing changed.
    if (WasTouching(KeyOf(t, m))) meshTriggerHits.emplace_back(t, m);
    return true;
  }
  const btCollisionShape* shape = trigger->getCollisionShape();
  btVector3 lo, hi;
  shape->getAabb(mesh->getWorldTransform().inverse() * trigger->getWorldTransform(), lo, hi);
  const ShapeHolder* holder = m >= 0 && m < static_cast<int>(colliders.size()) ? colliders[m].shape.get() : nullptr;
  const bool near = !holder || holder->get() != mesh->getCollisionShape() || !holder->footprint ||
                    holder->footprint->MayMeet(Ours(lo), Ours(hi));
  if (!near) return true;  // most pairs: the probe is not even set up
  TriangleProbe probe;
  probe.toShape = trigger->getWorldTransform().inverse() * mesh->getWorldTransform();
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    probe.box = static_cast<const btBoxShape*>(shape);
  } else {
    probe.radius = static_cast<const btSphereShape*>(shape)->getRadius();
  }
  static_cast<const btConcaveShape*>(mesh->getCollisionShape())->processAllTriangles(&probe, lo, hi);
  if (probe.hit) meshTriggerHits.emplace_back(t, m);
  return true;
}

}  // namespace engine
