// The one file that speaks Bullet. Components register here; each step brings Bullet's objects
// up to date with them, simulates, writes poses back and hands out the step's events.
#include "platform/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/trace.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace engine {
namespace {

// Broadphase groups. A pair can only form where the event rule or solid contact needs it:
// static things never meet static things, kinematic bodies never meet static solids.
constexpr int kStaticSolid = 1;
constexpr int kDynamic = 2;
constexpr int kKinematic = 4;    // kinematic bodies, and meshes riding on a body
constexpr int kStaticTrigger = 8;
constexpr int kBodyTrigger = 16;  // triggers riding on a body
constexpr int kEverything = kStaticSolid | kDynamic | kKinematic | kStaticTrigger | kBodyTrigger;

// A pair must pass both sides' masks. A static solid carries mask 2 | 16 = 18, which lacks the
// kinematic bit 4, so static solids and kinematic bodies never pair. A static trigger's mask 22
// has bit 4 and a kinematic body's mask 26 has bit 8, so those two do. Dynamic bodies and body
// triggers take the default and are limited only by the other side's mask.
int MaskOf(int group) {
  switch (group) {
    case kStaticSolid: return kDynamic | kBodyTrigger;
    case kKinematic: return kDynamic | kStaticTrigger | kBodyTrigger;
    case kStaticTrigger: return kDynamic | kKinematic | kBodyTrigger;
    default: return kEverything;
  }
}

// What a Bullet object's user index says it is; user index 2 is our slot, 3 the owning body.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// Contacts count as touching below these separations (metres); once touching, a pair holds
// until the stay limit, so a resting contact does not flicker between enter and exit.
constexpr float kSolidEnter = 0.002f;
constexpr float kSolidStay = 0.02f;
// The limits are compared with a strict less-than, so a trigger has to overlap a little: a
// separation of exactly 0 does not enter, but it does hold a pair that was already touching.
constexpr float kTriggerEnter = 0.0f;
constexpr float kTriggerStay = 0.005f;

// Smallest dimension a shape may get, so that a zero scale or size still makes a shape with some
// volume.
constexpr float kMinSize = 1e-4f;
// Longest ray in metres; an infinite maxDistance is cut to it, which keeps the ray's end point
// finite.
constexpr float kMaxRay = 1e6f;

// Both sides order quaternions x, y, z, w, so these four conversions copy component by component.
btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 Ours(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion Ours(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

bool Finite(float f) { return std::isfinite(f); }
bool Finite(Vector3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(Quaternion q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// Makes a dimension usable for a shape: -2 becomes 2, while 0, NaN and infinity become kMinSize.
float Size(float v) { return Finite(v) ? std::max(std::fabs(v), kMinSize) : kMinSize; }

// The handles of the transform and its ancestors: changes when anything on the way is reparented.
std::uint64_t ChainOf(const Transform& t) {
  std::uint64_t h = 1469598103934665603ull;
  for (const Transform* p = &t; p; p = p->parent()) {
    // Each handle is mixed in by xor and multiply, so the order of the ancestors counts as well as
    // which ones they are. The generation goes in beside the index, so a handle that shares an
    // index with an earlier one still changes the result.
    h = (h ^ p->handle().index) * 1099511628211ull;
    h = (h ^ p->handle().generation) * 1099511628211ull;
  }
  return h;
}

// Equal but for float noise (a pose read back through the hierarchy).
bool Near(const btTransform& a, const btTransform& b) {
  // A squared distance below 1e-10 means origins less than 1e-5 m apart. The dot product is taken
  // absolute because q and -q are the same rotation.
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f && std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-9f;
}

// Number of ancestors, 0 for a root. bodyOrder is sorted by it so that a parent's pose is written
// before its children's.
int DepthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// World position and rotation only. Scale has no place in a btTransform; BuildShape works it into
// the shape instead.
btTransform PoseOf(const Transform& t) { return btTransform(Bt(t.rotation()), Bt(t.position())); }

// Unity-style drag (v /= 1 + drag * dt each step) as Bullet's damping (v *= (1 - d)^dt).
float DampingOf(float drag, float dt) {
  // Written as a negated comparison so that a NaN drag also ends up as no damping.
  if (!(drag > 0.0f)) return 0.0f;
  // With drag 1 and dt 0.02 the factor per step is 1 / 1.02 = 0.9804. Raised to 1 / dt = 50 it
  // leaves 0.3715 per second, so the damping is 0.6285, and Bullet's 0.3715^0.02 gives 0.9804 back
  // for the step.
  const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
  return static_cast<float>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

// Keeps out of the world by pair rule: the overlap filter sees groups and the owning body.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    // Setting a callback replaces Bullet's own group and mask test, so it has to be made here, and
    // both sides must accept.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
      return false;
    }
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (!oa || !ob) return true;
    const int ownerA = oa->getUserIndex3(), ownerB = ob->getUserIndex3();
    // Static objects have owner -1 and must not count as parts of one body, hence the test for a
    // negative owner before the comparison.
    return ownerA < 0 || ownerA != ownerB;  // the parts of one body never meet each other
  }
};

// A collider's Bullet shape and everything it needs alive (Bullet owns nothing).
struct ShapeHolder {
  // Declaration order matters: members are destroyed from the last to the first, so the wrapper
  // goes before the mesh shape, that before the index array, and that before the numbers it points
  // at. The two vectors must not grow once meshData has been made, since it keeps raw pointers
  // into them.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::unique_ptr<btBvhTriangleMeshShape> meshShape;
  std::unique_ptr<btCollisionShape> shape;  // the shape used (may wrap meshShape)
  // Null when nothing has been built; callers check for that before they use it.
  btCollisionShape* get() const { return shape ? shape.get() : meshShape.get(); }
};

// --- exact overlap of a trigger with a mesh's triangles (a trigger needs no contact points) ---

// The triangle against a box centred at the origin with half extents h (separating axes).
bool TriangleOverlapsBox(const btVector3 v[3], const btVector3& h) {
  // First the box's three face normals. With h = 1 and a triangle whose x values run from 2 to 3,
  // the smallest, 2, is beyond 1, so the x axis separates them. Mere touching counts as overlap
  // because the comparisons are strict.
  for (int a = 0; a < 3; ++a) {
    if (std::min({v[0][a], v[1][a], v[2][a]}) > h[a] || std::max({v[0][a], v[1][a], v[2][a]}) < -h[a]) return false;
  }
  const btVector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
  auto separated = [&](const btVector3& axis) {
    // A cross product near zero comes from parallel edges or a degenerate triangle. It gives no
    // usable direction, so it must not be taken as proof of separation.
    if (axis.length2() < 1e-12f) return false;
    const btScalar p0 = axis.dot(v[0]), p1 = axis.dot(v[1]), p2 = axis.dot(v[2]);
    // The box's half width along the axis. The axis need not be unit length, since the triangle's
    // projections scale by the same factor.
    const btScalar r = h.x() * std::fabs(axis.x()) + h.y() * std::fabs(axis.y()) + h.z() * std::fabs(axis.z());
    return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
  };
  // The triangle's own plane: its normal is the cross product of two edges.
  if (separated(edges[0].cross(edges[1]))) return false;
  const btVector3 units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Last the nine cross products of a box axis with a triangle edge. They catch pairs that pass
  // edge to edge, which no face normal separates.
  for (const btVector3& e : edges) {
    for (const btVector3& u : units) {
      if (separated(u.cross(e))) return false;
    }
  }
  return true;
}

// The triangle against a ball of radius r at the origin: the triangle's nearest point (Ericson).
bool TriangleOverlapsSphere(const btVector3 v[3], btScalar r) {
  // The ball's centre is the origin, so the point whose nearest neighbour on the triangle is
  // wanted is zero.
  const btVector3 p(0, 0, 0);
  const btVector3 &a = v[0], &b = v[1], &c = v[2];
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  btVector3 nearest;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  const btVector3 bp = p - b, cp = p - c;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp), d5 = ab.dot(cp), d6 = ac.dot(cp);
  // Unnormalised barycentric weights of a, b and c. A weight at or below zero puts the projected
  // point on or beyond the edge opposite that corner, which is how the branches below pick the
  // corner, edge or face that is nearest.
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
    // The projection falls inside the face. For a = (-1,-1,2), b = (3,-1,2), c = (-1,3,2) the
    // weights are 128, 64 and 64, so denom is 1/256 and the point is a + ab / 4 + ac / 4 =
    // (0,0,2).
    const btScalar denom = 1 / (va + vb + vc);
    nearest = a + ab * (vb * denom) + ac * (vc * denom);
  }
  // Squares are compared to save the root, and touching counts: a nearest point at (0,0,2) has
  // squared length 4, which radius 2 reaches and radius 1.9 (3.61) does not.
  return nearest.length2() <= r * r;
}

// Bullet calls processTriangle for the mesh triangles near the query box, and the probe remembers
// whether one of them really overlaps the trigger. Set either box or radius before use; with box
// null the trigger is taken as a ball.
struct TriangleProbe final : btTriangleCallback {
  btTransform toShape;  // mesh space -> trigger space
  const btBoxShape* box = nullptr;
  btScalar radius = 0;
  bool hit = false;
  void processTriangle(btVector3* triangle, int, int) override {
    // The walk over the triangles goes on after a hit, so the remaining ones are passed over
    // cheaply here.
    if (hit) return;
    const btVector3 v[3] = {toShape * triangle[0], toShape * triangle[1], toShape * triangle[2]};
    // The extents with margin are the box's full size. Without the margin the trigger would be
    // tested slightly too small.
    hit = box ? TriangleOverlapsBox(v, box->getHalfExtentsWithMargin()) : TriangleOverlapsSphere(v, radius);
  }
};

// One key per unordered pair, lower slot in the high half: slots 7 and 3 give (3 << 32) | 7 in
// either order, and CollectPairs splits it again into a = 3 and b = 7. Slots must not be negative,
// because a sign-extended value would overwrite the other half.
std::uint64_t KeyOf(int a, int b) {
  const auto lo = static_cast<std::uint64_t>(std::min(a, b)), hi = static_cast<std::uint64_t>(std::max(a, b));
  return (lo << 32) | hi;
}

// What the world knows about one collider, found by the slot stored in the component. A placed
// collider is either a child of its body's compound (inCompound) or has an object of its own,
// never both. The flags queue work that PrepareCollider does later.
struct ColliderEntry {
  Ref<Collider> collider;
  // Differs between successive users of the same slot, so an event made for an earlier collider is
  // not delivered to a later one.
  unsigned generation = 0;
  bool live = false;
  bool trigger = false;
  bool isMesh = false;
  // Besides these two cases, -2 marks a collider not yet placed, or one whose body has just left.
  int body = -1;         // the body it belongs to, -1 static
  bool inCompound = false;
  // The collider sits on the Rigidbody's own object, so moving that object does not shift it
  // relative to the body and SyncTransforms has no child pose to update.
  bool onBodyObject = false;
  std::unique_ptr<ShapeHolder> shape;
  std::unique_ptr<btCollisionObject> object;  // standalone: static, or riding on a body
  // Already multiplied by the scale but not rotated; WorldPoseOf and ChildPose apply the rotation.
  Vector3 center;        // scaled local offset of the shape
  // The scale the shape was built with. SyncTransforms compares it with the current one and has
  // the shape built again when they differ.
  Vector3 scale;
  btTransform childPose = btTransform::getIdentity();  // in the compound
  // Transform version last taken over into Bullet; a different one means that something has moved
  // the collider.
  unsigned long long version = ~0ull;
  // ChainOf at the time the body was resolved. A different value later means a new parent
  // somewhere above, and so perhaps another body.
  std::uint64_t chain = 0;
  bool queued = false;       // waits in the world's list for Prepare
  bool needResolve = false;  // find its body again
  bool needShape = false;    // build its shape again
};

// What the world knows about one Rigidbody. The Bullet body lies at the centre of mass while the
// object's transform lies at its own origin, so poses are converted each time they cross between
// the two.
struct BodyEntry {
  Ref<Rigidbody> rb;
  bool live = false;
  bool kinematic = false;
  // Declared before body, so it is destroyed after it: the body keeps a raw pointer to its shape.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  // Contact points and ray hits name a compound child by index and ColliderOf turns that into a
  // collider here. An entry is -1 when its collider has left and the compound has not been rebuilt
  // yet.
  std::vector<int> children;  // compound child index -> collider slot
  bool inWorld = false;
  bool queued = false;
  bool needBuild = false;     // compound, mass and flags
  bool needReAdd = false;     // kinematic switch: out of the world and in again
  // Targets set by Move wait here until the next SyncTransforms; Pose already reports them.
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  // Sum of the torques given as accelerations since the last step; Step turns it into angular
  // velocity once and clears it.
  Vector3 pendingAngularAcceleration;
  // Linear velocity before the solver ran. By the time events are made the solver has changed the
  // real one, and a collision should report the speed of the impact.
  btVector3 preStepVelocity{0, 0, 0};
  // A centre of mass other than this one moves the compound's children, so PrepareBody then builds
  // the body again instead of only applying settings.
  Vector3 builtCenterOfMass;
  // Set when a Move target was applied. WriteTransforms writes a kinematic body back to its object
  // only then.
  bool movedThisStep = false;
  unsigned long long version = ~0ull;
  std::uint64_t chain = 0;
  int depth = 0;
};

// One joint component and its Bullet constraint. A live entry without a constraint is waiting for
// its bodies; bodyB stays -1 when the joint holds on to the world.
struct JointEntry {
  Ref<Joint> joint;
  bool live = false;
  int bodyA = -1, bodyB = -1;
  std::unique_ptr<btTypedConstraint> constraint;
  bool queued = false;
  // Keeps the missing Rigidbody message to one per joint, although PrepareJoint may try many
  // times.
  bool warned = false;
};

// Two colliders close enough to be judged, made afresh from the contact points each step. The
// lists of pairs stay sorted by key, which the merge loops and WasTouching depend on.
struct Pair {
  std::uint64_t key = 0;
  int a = -1, b = -1;  // collider slots, a < b
  bool trigger = false;
  float separation = 0;
  // Range in points, good only until CollectPairs fills that list again. Pairs kept from the step
  // before must not be used to read points.
  int firstPoint = 0, pointCount = 0;
};

struct PointRecord {
  std::uint64_t key;
  // Not sorted like the key: the order is needed to know which way normalOnB faces.
  int a, b;         // collider slots as the point has them
  float separation;
  btVector3 onA, onB, normalOnB;
};

// Triggers report start, duration and end, solids only the start of a contact.
enum class EventType { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// Holds copies and references, not indices into pairs or points, so it stays usable when game code
// changes the world during delivery. The generations show whether each slot still belongs to the
// same collider.
struct Event {
  EventType type;
  int a, b;
  unsigned genA, genB;
  Ref<Collider> colliderA, colliderB;
  Collision forA, forB;  // collisions only
};

// Reuses a freed slot or adds one at the end. Adding may move the whole vector, so take references
// to entries after the call. A reused slot still holds its old contents, which the Enter methods
// overwrite.
template <class Entry>
int Allocate(std::vector<Entry>& entries, std::vector<int>& free) {
  if (!free.empty()) {
    int slot = free.back();
    free.pop_back();
    return slot;
  }
  entries.emplace_back();
  return static_cast<int>(entries.size()) - 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
  // The dispatcher knows its world, so the near callback can settle trigger-mesh pairs itself.
  struct Dispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    // Set in Impl's constructor, before a step can call NearCallback.
    Impl* impl = nullptr;
  };

  // Bullet's parts keep pointers to one another, so the members are declared in the order they
  // need: configuration, dispatcher, broadphase, solver, then the world.
  explicit Impl(Engine& e) : engine(e), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    dispatcher.impl = this;
    dispatcher.setNearCallback(&Impl::NearCallback);
    // Lets Bullet look for several contact points in one pass by nudging the shapes slightly, so
    // that a box landing flat gets a stable footing sooner than with one new point a step.
    config.setConvexConvexMultipointIterations(3, 3);
    config.setPlaneConvexMultipointIterations(3, 3);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(Bt(gravity));
    // Bullet then refreshes the bounding boxes of active objects only. That saves work for the
    // many static ones, but code that moves an object itself has to call updateSingleAabb.
    world.setForceUpdateAllAabbs(false);
  }

  // Constraints go first because they refer to bodies. The entries are declared after the world
  // and so are destroyed before it, which means the world may hold none of their objects by then.
  ~Impl() {
    for (auto& j : joints) RemoveConstraint(j);
    for (auto& b : bodies) {
      if (b.inWorld) world.removeRigidBody(b.body.get());
    }
    for (auto& c : colliders) {
      if (c.object) world.removeCollisionObject(c.object.get());
    }
  }

  Engine& engine;
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  PairFilter filter;
  Vector3 gravity{0, -9.81f, 0};

  // The component's slot_ indexes this vector. Entries are never erased, only marked not live and
  // put on the free list, so the slots of the others stay valid. Bodies and joints work the same
  // way.
  std::vector<ColliderEntry> colliders;
  std::vector<int> freeColliders;
  std::vector<BodyEntry> bodies;
  std::vector<int> freeBodies;
  std::vector<JointEntry> joints;
  std::vector<int> freeJoints;
  // Starts at 1, so the first collider already differs from the 0 of an entry that was never
  // filled.
  unsigned nextGeneration = 1;

  // Slots with work waiting. Changes made between steps only queue here, so ten changes to one
  // collider cost one rebuild at the next Prepare.
  std::vector<int> queuedColliders, queuedBodies, queuedJoints;
  std::vector<std::unique_ptr<ShapeHolder>> graveyard;  // shapes a compound may still point at
  // Lets Prepare return at once when nothing is waiting; each Queue method sets it.
  bool dirty = false;
  std::vector<int> bodyOrder;  // live bodies, parents first
  bool orderDirty = false;

  std::vector<Pair> pairs;  // touching after the last step, sorted by key
  std::vector<PointRecord> points;
  // Filled by the near callback during the simulation and consumed by CollectPairs right after.
  std::vector<std::pair<int, int>> meshTriggerHits;  // trigger and mesh slots found overlapping this step
  // Pairs of the step in progress; MakeEvents compares them with pairs and then swaps the two,
  // which also keeps their storage.
  std::vector<Pair> current;
  std::vector<Event> events;

  // --- queues ----------------------------------------------------------------------------

  void QueueCollider(int slot) {
    // Set before the early return on purpose: a slot that already waits must still make the next
    // Prepare run. The queued flag keeps the slot from being listed again while it waits.
    dirty = true;
    if (colliders[slot].queued) return;
    colliders[slot].queued = true;
    queuedColliders.push_back(slot);
  }
  void QueueBody(int slot) {
    dirty = true;
    if (bodies[slot].queued) return;
    bodies[slot].queued = true;
    queuedBodies.push_back(slot);
  }
  void QueueJoint(int slot) {
    dirty = true;
    if (joints[slot].queued) return;
    joints[slot].queued = true;
    queuedJoints.push_back(slot);
  }

  // --- colliders -------------------------------------------------------------------------

  // The nearest Rigidbody in the world on the collider's object or its parents, or -1.
  int ResolveBody(const Collider& c) const {
    // Starts at the collider's own object and goes up. A Rigidbody without a slot is not in the
    // world, so it is passed over and one further up can take the collider.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
      if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->slot_ >= 0) return rb->slot_;
    }
    return -1;
  }

  // The world keeps a raw pointer to the object, so it must be taken out before it is deleted.
  void RemoveObject(ColliderEntry& e) {
    if (!e.object) return;
    world.removeCollisionObject(e.object.get());
    e.object.reset();
  }

  // Parks the shape instead of deleting it, since a compound not yet rebuilt may still use it.
  // Prepare empties the graveyard once the queued bodies are done.
  void DropShape(ColliderEntry& e) {
    if (e.shape) graveyard.push_back(std::move(e.shape));
  }

  // Forgets what the slot was touching without sending exit events. Otherwise the slot's next user
  // would seem to have been touching already. Erasing keeps the order by key.
  void PurgePairs(int slot) {
    std::erase_if(pairs, [slot](const Pair& p) { return p.a == slot || p.b == slot; });
  }

  // Builds the collider's shape at its current world scale. On failure it returns false and leaves
  // the entry without a shape, and callers then leave the collider out of the simulation. The
  // scale is recorded in either case, so an unchanged transform does not ask for the same build
  // again.
  bool BuildShape(ColliderEntry& e, Collider& c) {
    DropShape(e);
    const Vector3 scale = c.transform().lossyScale();
    e.scale = scale;
    e.center = Vector3::zero();
    auto holder = std::make_unique<ShapeHolder>();
    const Vector3 s = Abs(scale);
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
      const Vector3 size = Vector3::Scale(box->size(), s);
      btVector3 half(Size(size.x) * 0.5f, Size(size.y) * 0.5f, Size(size.z) * 0.5f);
      auto shape = std::make_unique<btBoxShape>(half);
      // The margin is a fifth of the thinnest half extent but at most 0.04: a half extent of 0.05
      // gives 0.01, one of 1 gives 0.04. Bullet rounds and pads shapes by the margin, and the
      // default one could be thicker than a thin plate.
      shape->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));  // thin boxes keep their size
      holder->shape = std::move(shape);
      // Uses the signed scale, unlike the size: a mirrored object has its collider's centre on the
      // other side.
      e.center = Vector3::Scale(box->center(), scale);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
      // A ball cannot be stretched, so the largest scale counts: radius 0.5 at scale (1, 2, 1)
      // becomes 1.
      holder->shape = std::make_unique<btSphereShape>(Size(sphere->radius() * std::max({s.x, s.y, s.z})));
      e.center = Vector3::Scale(sphere->center(), scale);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
      const int axis = capsule->direction();
      // Direction 0 is x, 2 is z and anything else counts as y, here and in the choices below. The
      // scale along the axis stretches the height, the larger of the other two the radius.
      const float along = axis == 0 ? s.x : axis == 2 ? s.z : s.y;
      const float across = axis == 0 ? std::max(s.y, s.z) : axis == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z);
      const float radius = Size(capsule->radius() * across);
      // Bullet's capsule height is the distance between the cap centres, while ours runs from tip
      // to tip. Height 2 and radius 0.5 give 1; a height below twice the radius gives 0, which is
      // a ball.
      const float cylinder = std::max(0.0f, Size(capsule->height() * along) - 2.0f * radius);
      if (axis == 0) {
        holder->shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      } else if (axis == 2) {
        holder->shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      } else {
        holder->shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      }
      e.center = Vector3::Scale(capsule->center(), scale);
    } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(&c)) {
      if (!BuildMesh(*holder, meshCollider->mesh(), c, scale)) return false;
    } else {
      return false;
    }
    e.shape = std::move(holder);
    return true;
  }

  // Checks the mesh, copies it into the holder and builds Bullet's tree over it. Checks come first
  // because Bullet reads the indices unchecked, and one outside the vertex array would read
  // foreign memory. A missing mesh fails without a message; an empty one is logged.
  bool BuildMesh(ShapeHolder& h, const std::shared_ptr<const TriangleMesh>& mesh, const Collider& c, Vector3 scale) {
    const std::string where = c.gameObject().path();
    if (!mesh || mesh->indices.empty()) {
      if (mesh) Log("mesh collider " + where + " has no triangles");
      return false;
    }
    if (mesh->indices.size() % 3 != 0 || mesh->vertices.size() > static_cast<std::size_t>(1 << 30)) {
      Log("mesh collider " + where + ": index count is not a multiple of 3");
      return false;
    }
    for (Vector3 v : mesh->vertices) {
      // A NaN or infinite vertex would spoil the bounding boxes in the tree, and with them queries
      // on the whole mesh.
      if (!Finite(v)) {
        Log("mesh collider " + where + ": a vertex is not finite");
        return false;
      }
    }
    const int count = static_cast<int>(mesh->vertices.size());
    for (int i : mesh->indices) {
      if (i < 0 || i >= count) {
        Log("mesh collider " + where + ": index " + std::to_string(i) + " is out of range");
        return false;
      }
    }
    // Bullet reads the vertices and indices in place for as long as the shape exists, so the
    // holder keeps its own copies in the layout Bullet reads.
    h.vertices.reserve(mesh->vertices.size() * 3);
    for (Vector3 v : mesh->vertices) h.vertices.insert(h.vertices.end(), {v.x, v.y, v.z});
    h.indices = mesh->indices;
    // Takes pointers to the holder's arrays, with 3 ints per triangle and 3 scalars per vertex as
    // strides. Both arrays must be complete before this line.
    h.meshData = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(h.indices.size() / 3), h.indices.data(),
                                                              static_cast<int>(3 * sizeof(int)), count,
                                                              h.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    // The flag asks for the compressed, quantised form of the tree, which takes less memory.
    h.meshShape = std::make_unique<btBvhTriangleMeshShape>(h.meshData.get(), true);
    // The tree is built over unscaled vertices and the wrapper applies the scale to queries. At
    // scale one the mesh shape is used directly.
    if (!(scale == Vector3::one())) {
      h.shape = std::make_unique<btScaledBvhTriangleMeshShape>(h.meshShape.get(), Bt(scale));
    }
    return true;
  }

  // Where the collider's shape sits in the world now.
  btTransform WorldPoseOf(const ColliderEntry& e, const Collider& c) const {
    btTransform pose = PoseOf(c.transform());
    // The centre is already scaled, so it only has to be turned with the object and added to its
    // position.
    pose.setOrigin(pose.getOrigin() + pose.getBasis() * Bt(e.center));
    return pose;
  }

  // A collider that stands alone in the world: static, or a trigger or mesh riding on a body.
  void MakeObject(int slot, ColliderEntry& e, Collider& c) {
    // The old object goes before a new one is made, so the collider is never in the world twice.
    RemoveObject(e);
    // A collider whose shape could not be built stays registered but has nothing in the world.
    if (!e.shape || !e.shape->get()) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(e.shape->get());
    object->setWorldTransform(WorldPoseOf(e, c));
    object->setUserIndex(kColliderObject);
    object->setUserIndex2(slot);
    // -1 for static colliders. For riders the owner lets PairFilter keep them from meeting their
    // own body, and lets a ray ignore them together with it.
    object->setUserIndex3(e.body);
    int flags = 0, group = 0;
    if (e.body < 0) {
      flags = btCollisionObject::CF_STATIC_OBJECT;
      group = e.trigger ? kStaticTrigger : kStaticSolid;
      // Static objects count as asleep, so Bullet skips a pair of one with a sleeping body.
      object->setActivationState(ISLAND_SLEEPING);
    } else {
      flags = btCollisionObject::CF_KINEMATIC_OBJECT;
      group = e.trigger ? kBodyTrigger : kKinematic;
      // Riders are moved by code each time their body moves, so they must not fall asleep and miss
      // contacts.
      object->setActivationState(DISABLE_DEACTIVATION);
    }
    // Bullet still finds the overlap but the solver does not push anything apart.
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    world.addCollisionObject(object.get(), group, MaskOf(group));
    e.object = std::move(object);
  }

  // Brings one collider up to date in two stages: find its body, then give it a shape and a place.
  // Solids other than meshes become part of the body's compound; triggers and meshes on a body
  // ride along as objects of their own. It runs before the bodies are built because it decides
  // which ones need that.
  void PrepareCollider(int slot) {
    ColliderEntry& e = colliders[slot];
    // Cleared first, so that a change made from here on can queue the slot again.
    e.queued = false;
    Collider* c = e.collider.get();
    if (!e.live || !c) return;
    if (e.needResolve) {
      e.needResolve = false;
      const int body = ResolveBody(*c);
      if (body != e.body || e.trigger != c->isTrigger()) {
        // The old body still has the shape in its compound and must be rebuilt without it, besides
        // the new body being built with it.
        if (e.body >= 0 && e.inCompound) MarkBuild(e.body);
        RemoveObject(e);
        e.body = body;
        e.trigger = c->isTrigger();
        e.needShape = e.needShape || !e.shape;
        e.inCompound = false;
        if (body >= 0 && !e.trigger && !e.isMesh) {
          e.inCompound = true;
          MarkBuild(body);
        }
      }
      // Remembered together with the body, since both depend on the same ancestors. It is
      // refreshed even if the body turned out the same, or SyncTransforms would queue the collider
      // again.
      e.chain = ChainOf(c->transform());
      e.onBodyObject = body >= 0 && bodies[body].rb.get() && &bodies[body].rb->gameObject() == &c->gameObject();
    }
    if (e.needShape) {
      // Cleared before building, so a shape that cannot be built is tried again only when the
      // collider or its scale changes.
      e.needShape = false;
      BuildShape(e, *c);
      if (e.inCompound) {
        // The compound holds a pointer to the old shape, so the body is rebuilt to take the new
        // one.
        MarkBuild(e.body);
      } else {
        MakeObject(slot, e, *c);
      }
    } else if (!e.inCompound && !e.object) {
      // The body changed but the shape is still good: only the object has to be made again, with
      // the new owner and group.
      MakeObject(slot, e, *c);
    }
    // The pose has been taken over with this version, so SyncTransforms need not do it a second
    // time.
    e.version = c->transform().version();
  }

  // --- bodies ----------------------------------------------------------------------------

  void MarkBuild(int body) {
    // The flag tells PrepareBody to do a full Build, where a body merely queued gets its settings
    // applied.
    bodies[body].needBuild = true;
    QueueBody(body);
  }

  static btTransform BodyPoseFromObject(const Rigidbody& rb) {
    btTransform pose = PoseOf(rb.transform());
    // The centre of mass is in the object's space without scale. An unrotated object at (5,0,0)
    // with centre of mass (0,1,0) has its body at (5,1,0).
    pose.setOrigin(pose.getOrigin() + pose.getBasis() * Bt(rb.centerOfMass()));
    return pose;
  }

  // A compound child's pose in the body's frame (centre of mass at the origin).
  btTransform ChildPose(const Rigidbody& rb, const ColliderEntry& e, const Collider& c) const {
    const Transform& bt = rb.transform();
    const Quaternion inv = Quaternion::Inverse(bt.rotation());
    Vector3 rel;
    Quaternion relRot;
    // On the body's own object the relative pose is exactly identity; computing it through the
    // inverse would add rounding noise.
    if (&c.transform() == &bt) {
      relRot = Quaternion::identity();
    } else {
      rel = inv * (c.transform().position() - bt.position());
      relRot = inv * c.transform().rotation();
    }
    btTransform pose(Bt(relRot), Bt(rel));
    // Shifts from the object's origin to the centre of mass: a collider 2 m above the origin, with
    // no centre offset of its own and the centre of mass at 0.5 m, becomes a child at 1.5 m.
    pose.setOrigin(pose.getOrigin() + pose.getBasis() * Bt(e.center) - Bt(rb.centerOfMass()));
    return pose;
  }

  // Taken out of the world before it is deleted, as the world holds a raw pointer. Calling it
  // without a constraint does nothing.
  void RemoveConstraint(JointEntry& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
  }

  // Joints that hold this body let go; they are made again once both bodies are back.
  void ReleaseJoints(int body) {
    // Must run before a body leaves the world, since a constraint refers directly to both of its
    // bodies. The joint component keeps its stored frames, so the constraint made later has the
    // same rest pose.
    for (std::size_t i = 0; i < joints.size(); ++i) {
      JointEntry& j = joints[i];
      if (!j.live || !j.constraint || (j.bodyA != body && j.bodyB != body)) continue;
      RemoveConstraint(j);
      QueueJoint(static_cast<int>(i));
    }
  }

  // Carries the Rigidbody's settings over to the Bullet body. It needs the compound and the list
  // of children, which give inertia and thickness, and b.kinematic to be current; Build sets them
  // first. PrepareBody calls it alone when nothing structural has changed.
  void ApplySettings(BodyEntry& b, const Rigidbody& rb) {
    btRigidBody& body = *b.body;
    const float dt = Engine::kFixedStep;
    body.setDamping(DampingOf(rb.drag(), dt), DampingOf(rb.angularDrag(), dt));
    const unsigned k = rb.constraints();
    // A factor of 0 on a world axis cancels forces and impulses along it, which freezes that axis.
    body.setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
    if (b.kinematic) {
      // Mass 0 is Bullet's way of saying that nothing can push the body.
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setGravity(btVector3(0, 0, 0));
    } else {
      btVector3 inertia = Bt(rb.inertiaTensor());
      // Unless all three components are positive, the inertia is derived from the shapes. The
      // negated form sends NaN the same way.
      if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0)) {
        if (b.children.empty()) {
          // Two fifths of mass times radius squared: a mass of 10 gives 1 on each axis. Without
          // colliders there is no shape to derive inertia from, and zero would make the body
          // immune to torque.
          const float i = 0.4f * rb.mass() * 0.25f;  // a ball of 0.5 m
          inertia.setValue(i, i, i);
        } else {
          b.compound->calculateLocalInertia(rb.mass(), inertia);
        }
      }
      body.setMassProps(rb.mass(), inertia);
      // The inertia in world space depends on the body's rotation, which is why Build sets the
      // pose before it calls this method.
      body.updateInertiaTensor();
      if (rb.useGravity()) {
        // The flag keeps the world from handing its own gravity to a body that has switched
        // gravity off.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(Bt(gravity));
      } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
      }
      // Fast bodies sweep a ball through the step so they do not pass through thin roads.
      btVector3 lo, hi;
      b.compound->getAabb(btTransform::getIdentity(), lo, hi);
      // Half the thinnest side of the body's box. A box of 1 x 0.5 x 2 gives r = 0.25: once it
      // moves more than 0.25 m in a step, Bullet sweeps a ball of radius 0.2 along the path. At or
      // below 0.05 m, or without colliders, the sweep is off.
      const float r = b.children.empty() ? 0.0f : 0.5f * (hi - lo)[(hi - lo).minAxis()];
      body.setCcdMotionThreshold(r > 0.05f ? r : 0.0f);
      body.setCcdSweptSphereRadius(r > 0.05f ? 0.8f * r : 0.0f);
    }
  }

  // Makes a new compound from the colliders that PrepareCollider assigned to this body and swaps
  // it into the Bullet body, creating that if needed. A body is taken out of the world and added
  // again only when it must be, since that costs its joints their constraints. The entry must be
  // live with a valid rb, which PrepareBody has checked.
  void Build(int slot) {
    BodyEntry& b = bodies[slot];
    Rigidbody& rb = *b.rb;
    auto compound = std::make_unique<btCompoundShape>();
    b.children.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      ColliderEntry& e = colliders[i];
      if (!e.live || e.body != slot || !e.inCompound) continue;
      Collider* c = e.collider.get();
      if (!c) continue;
      // The collider may still be waiting in the queue. Its shape is built now, and with the flag
      // cleared PrepareCollider will not build it again.
      if (e.needShape || !e.shape) {
        e.needShape = false;
        BuildShape(e, *c);
      }
      if (!e.shape || !e.shape->get()) continue;
      e.childPose = ChildPose(rb, e, *c);
      compound->addChildShape(e.childPose, e.shape->get());
      // Pushed together with the child shape, so position k in children is child k of the
      // compound. ColliderOf relies on that.
      b.children.push_back(static_cast<int>(i));
    }
    // A body gains or loses its broadphase group with its first or last collider: that takes a re-add.
    const int group = b.children.empty() ? 0 : rb.isKinematic() ? kKinematic : kDynamic;
    const btBroadphaseProxy* proxy = b.body && b.inWorld ? b.body->getBroadphaseHandle() : nullptr;
    // Bullet fixes an object's group when it is added, so a group that differs from the current
    // one calls for a new add, as do a kinematic switch and a body not in the world.
    const bool reAdd = b.needReAdd || !b.inWorld || (proxy && proxy->m_collisionFilterGroup != group);
    if (reAdd) {
      // The constraints have to go before the body does; the loop after the add queues them again.
      ReleaseJoints(slot);
      if (b.inWorld) world.removeRigidBody(b.body.get());
      b.inWorld = false;
    }
    // The object is the truth between steps (its pose was written after the last one).
    const btTransform pose = BodyPoseFromObject(rb);
    if (!b.body) {
      // No motion state is given, so poses are exchanged through the world transform alone.
      btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, compound.get());
      b.body = std::make_unique<btRigidBody>(info);
      b.body->setWorldTransform(pose);
      // The interpolation pose must match too. Bullet derives a kinematic body's velocity from the
      // difference between the two, so a stale one would look like a sudden move.
      b.body->setInterpolationWorldTransform(pose);
      // Velocities given before the body existed, or saved when it last left the world, take
      // effect here.
      b.body->setLinearVelocity(Bt(rb.pendingVelocity_));
      b.body->setAngularVelocity(Bt(rb.pendingAngularVelocity_));
      b.body->setUserIndex(kBodyObject);
      b.body->setUserIndex2(slot);
      b.body->setUserIndex3(slot);
      b.body->setSleepingThresholds(0.05f, 0.05f);
    } else {
      if (b.body->getBroadphaseHandle()) {
        // Cached contacts refer to children of the old compound by index and pointer. They are
        // thrown away before the shape is replaced, and Bullet finds them anew in the next step.
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
      }
      b.body->setCollisionShape(compound.get());
      b.body->setWorldTransform(pose);
      b.body->setInterpolationWorldTransform(pose);
    }
    // Deletes the old compound, which is possible only now that the body points at the new one.
    b.compound = std::move(compound);
    b.kinematic = rb.isKinematic();
    int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // With an empty compound the body still moves and carries joints, but takes no part in
    // contacts.
    if (b.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(flags);
    ApplySettings(b, rb);
    if (reAdd) {
      if (b.needReAdd) {
        // Switching between kinematic and dynamic keeps the pose and starts from rest.
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
      }
      // Bullet's ordinary setter refuses to leave DISABLE_DEACTIVATION, so a body that stops being
      // kinematic could never sleep again without the forced one.
      b.body->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
      b.body->setDeactivationTime(0);
      // Group and mask 0 let the filter reject each pair, which suits a body without colliders.
      world.addRigidBody(b.body.get(), group, group ? MaskOf(group) : 0);
      b.inWorld = true;
      // Adding a body can give it the world's gravity, so the zero set by ApplySettings is put
      // back for those that should have none.
      if (!rb.useGravity() || b.kinematic) b.body->setGravity(btVector3(0, 0, 0));
      // This body may be the one a waiting joint lacked. Joints that still miss their other body
      // simply go on waiting.
      for (std::size_t i = 0; i < joints.size(); ++i) {
        if (joints[i].live && !joints[i].constraint) QueueJoint(static_cast<int>(i));
      }
    } else {
      // The body stayed in the world but its shape or pose may be new, and a sleeping body's box
      // would not be refreshed by the step.
      world.updateSingleAabb(b.body.get());
    }
    b.needReAdd = false;
    b.needBuild = false;
    b.builtCenterOfMass = rb.centerOfMass();
    // Version and chain are recorded with the pose just taken, so SyncTransforms does not see it
    // as a teleport.
    b.version = rb.transform().version();
    b.chain = ChainOf(rb.transform());
    b.depth = DepthOf(rb.transform());
    orderDirty = true;
  }

  // Chooses between a full Build and the cheaper ApplySettings. A slot whose body left while it
  // was queued is passed over.
  void PrepareBody(int slot) {
    BodyEntry& b = bodies[slot];
    b.queued = false;
    if (!b.live || !b.rb) return;
    if (b.needBuild || b.needReAdd || !b.inWorld || !(b.rb->centerOfMass() == b.builtCenterOfMass)) {
      Build(slot);
    } else {
      ApplySettings(b, *b.rb);
    }
  }

  // --- joints ----------------------------------------------------------------------------

  static btMatrix3x3 Basis(Vector3 first, Vector3 second, int firstColumn) {
    // Makes a right-handed orthonormal frame from two directions that need not be perpendicular or
    // unit length. A first axis of zero length falls back to x.
    btVector3 a = Bt(first);
    if (a.length2() < 1e-12f) a = btVector3(1, 0, 0);
    a.normalize();
    btVector3 b = Bt(second);
    // Removes the part of the second direction that lies along the first. If nothing remains they
    // were parallel, as for a hinge about the vertical with up as second, and some perpendicular
    // direction is taken.
    b -= a * a.dot(b);
    if (b.length2() < 1e-12f) b = AnyPerpendicular(a);
    b.normalize();
    const btVector3 c = a.cross(b);
    btMatrix3x3 m;
    // Bullet's cone-twist joint twists about the frame's x axis and its hinge turns about z, hence
    // the two layouts. setValue takes rows, so each axis is spread over the three rows to become a
    // column.
    if (firstColumn == 0) {  // x = twist, y = swing, z = the third
      m.setValue(a.x(), b.x(), c.x(), a.y(), b.y(), c.y(), a.z(), b.z(), c.z());
    } else {  // z = hinge axis, x = second, y = z cross x
      const btVector3 y = a.cross(b);
      m.setValue(b.x(), y.x(), a.x(), b.y(), y.y(), a.y(), b.z(), y.z(), a.z());
    }
    return m;
  }

  // The vector has to be unit length; btPlaneSpace1 expects that and gives two directions
  // perpendicular to it.
  static btVector3 AnyPerpendicular(const btVector3& n) {
    btVector3 p, q;
    btPlaneSpace1(n, p, q);
    return p;
  }

  // Makes the Bullet constraint once both bodies are in the world. If one is missing it returns
  // and leaves the joint unqueued; Build queues such joints again when it adds a body.
  void PrepareJoint(int slot) {
    JointEntry& j = joints[slot];
    j.queued = false;
    Joint* joint = j.joint.get();
    if (!j.live || !joint || j.constraint) return;
    Rigidbody* rbA = joint->GetComponent<Rigidbody>();
    if (!rbA || rbA->slot_ < 0 || !bodies[rbA->slot_].inWorld) {
      // Only a missing Rigidbody is reported. One that is merely not in the world yet is normal
      // while a scene is being put together.
      if (!rbA && !j.warned) {
        j.warned = true;
        Log("joint on " + joint->gameObject().path() + " has no Rigidbody on its object");
      }
      return;
    }
    Rigidbody* rbB = joint->connectedBody().get();
    // Tells a joint that never named a second body, which is fixed to the world, from one whose
    // named body is gone or not ready. The latter waits instead of being nailed to the world.
    const bool wantsB = joint->connectedBody().handle() != Handle{};
    if (wantsB && (!rbB || rbB->slot_ < 0 || !bodies[rbB->slot_].inWorld)) return;
    // A body cannot be joined to itself.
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
    // Bullet wants the frame relative to the body, which lies at the centre of mass, so the body's
    // transform is used here and not the object's.
    btTransform frameA = a.getWorldTransform().inverse() * frameWorld;
    const btTransform objectB = rbB ? PoseOf(rbB->transform()) : btTransform::getIdentity();
    // The connected side is worked out once, from where both objects are now, and stored in the
    // second object's space. A constraint made again later uses the stored frame, so the joint
    // keeps its first rest pose even if the bodies have moved since.
    if (!joint->connectedFrameSet_) {
      const btTransform inB = objectB.inverse() * frameWorld;
      joint->connectedAnchor_ = Ours(inB.getOrigin());
      joint->connectedRotation_ = Ours(inB.getRotation());
      joint->connectedFrameSet_ = true;
    }
    const btTransform stored(Bt(joint->connectedRotation_), Bt(joint->connectedAnchor_));
    // From right to left: the stored frame is taken from the second object's space to the world,
    // then into the space of its body. Without a second body both transforms are identity and the
    // stored frame is already in the world.
    const btTransform frameB = b.getWorldTransform().inverse() * objectB * stored;

    std::unique_ptr<btTypedConstraint> made;
    if (character) {
      const float lo = character->lowTwistLimit(), hi = character->highTwistLimit();
      // Bullet's twist limit is symmetric, so an uneven range is split into a middle and a half
      // width: -20 to 70 degrees gives a middle of 25, by which frame A is turned about its x
      // axis, and 45 to either side.
      const float mid = 0.5f * (lo + hi) * mathf::kDeg2Rad;
      btTransform rotatedA = frameA;
      rotatedA.setBasis(frameA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), mid)));
      auto cone = std::make_unique<btConeTwistConstraint>(a, b, rotatedA, frameB);
      // Each limit is at least 1 degree, which keeps a fully locked axis from giving the solver a
      // zero range.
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
    // ReleaseJoints finds the constraints of a body by these two slots.
    j.bodyA = rbA->slot_;
    j.bodyB = rbB ? rbB->slot_ : -1;
    // The second argument switches collisions between the joined bodies off, hence the negation.
    world.addConstraint(made.get(), !joint->enableCollision());
    j.constraint = std::move(made);
    // A sleeping body would not react to its new constraint until something else woke it.
    a.activate(true);
    if (rbB) b.activate(true);
  }

  // --- bringing Bullet up to date ----------------------------------------------------------

  void Prepare() {
    // Does the queued work and is called by the queries too, so they see recent changes to
    // components. The loops go by index and read the size each time, because preparing one entry
    // can append to a list and move its storage.
    if (!dirty) return;
    dirty = false;
    // Colliders first (they decide which bodies need building), then bodies, then joints.
    for (std::size_t i = 0; i < queuedColliders.size(); ++i) PrepareCollider(queuedColliders[i]);
    queuedColliders.clear();
    // By now PrepareCollider has settled which collider belongs to which body, which Build depends
    // on.
    for (std::size_t i = 0; i < queuedBodies.size(); ++i) PrepareBody(queuedBodies[i]);
    queuedBodies.clear();
    // Building a body may have built shapes of colliders queued after it.
    for (std::size_t i = 0; i < queuedColliders.size(); ++i) PrepareCollider(queuedColliders[i]);
    queuedColliders.clear();
    // Joints come last: PrepareJoint needs both bodies in the world, and Build has just queued the
    // waiting ones.
    for (std::size_t i = 0; i < queuedJoints.size(); ++i) PrepareJoint(queuedJoints[i]);
    queuedJoints.clear();
    graveyard.clear();
    if (orderDirty) {
      orderDirty = false;
      bodyOrder.clear();
      for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].live && bodies[i].inWorld) bodyOrder.push_back(static_cast<int>(i));
      }
      // Sorted by depth, and stable so that bodies of equal depth keep the order of their slots
      // and steps stay repeatable.
      std::stable_sort(bodyOrder.begin(), bodyOrder.end(), [this](int x, int y) { return bodies[x].depth < bodies[y].depth; });
    }
    // The second pass over the colliders can mark bodies after their list was cleared; whatever is
    // waiting then is left for the next Prepare.
    dirty = !queuedColliders.empty() || !queuedBodies.empty() || !queuedJoints.empty();
  }

  // Transforms moved by code since the last step: static colliders move, riders follow their
  // bodies, kinematic bodies take their pose, dynamic bodies are teleported.
  void SyncTransforms() {
    // Queued changes first, so the loops below see each collider and body in its final place.
    Prepare();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      ColliderEntry& e = colliders[i];
      if (!e.live) continue;
      Collider* c = e.collider.get();
      if (!c) continue;
      const Transform& t = c->transform();
      const unsigned long long v = t.version();
      // An unchanged version means nothing to do, except for compound children on an object other
      // than the body's: what counts for them is the pose relative to the body, so it is compared
      // each time.
      if (v == e.version && !(e.inCompound && !e.onBodyObject)) continue;
      e.version = v;
      // An ancestor was exchanged, so the nearest Rigidbody may be another. The collider is queued
      // and the Prepare at the end places it.
      if (ChainOf(t) != e.chain) {
        e.needResolve = true;
        QueueCollider(static_cast<int>(i));
        continue;
      }
      // The scale is built into the shape, so a new pose alone would not do.
      if (!(t.lossyScale() == e.scale)) {
        e.needShape = true;
        QueueCollider(static_cast<int>(i));
        continue;
      }
      if (e.inCompound) {
        BodyEntry& b = bodies[e.body];
        // A collider on the body's own object moves with the body, which the second loop handles.
        if (e.onBodyObject || !b.compound || !b.rb) continue;
        const btTransform pose = ChildPose(*b.rb, e, *c);
        if (!Near(pose, e.childPose)) {
          e.childPose = pose;
          for (std::size_t k = 0; k < b.children.size(); ++k) {
            // The last argument has the compound recompute its bounds, which the box update after
            // it needs.
            if (b.children[k] == static_cast<int>(i)) b.compound->updateChildTransform(static_cast<int>(k), pose, true);
          }
          if (b.inWorld) world.updateSingleAabb(b.body.get());
        }
      } else if (e.object) {
        const btTransform pose = WorldPoseOf(e, *c);
        // A pose that is not finite would corrupt the broadphase, so the object stays where it
        // was.
        if (!Finite(Ours(pose.getOrigin()))) continue;
        e.object->setWorldTransform(pose);
        // Static objects are not refreshed by the step itself, so without this the broadphase
        // would go on finding the collider at its old place.
        world.updateSingleAabb(e.object.get());
      }
    }
    for (int slot : bodyOrder) {
      BodyEntry& b = bodies[slot];
      Rigidbody* rb = b.rb.get();
      if (!b.live || !rb || !b.inWorld) continue;
      const Transform& t = rb->transform();
      const unsigned long long v = t.version();
      btRigidBody& body = *b.body;
      // A Move target wins over a change to the transform. Only the parts that were named are
      // replaced; the others keep the body's current pose.
      if (b.hasMovePosition || b.hasMoveRotation) {
        btTransform target = body.getWorldTransform();
        // Moves name the object's pose; the body sits at the centre of mass.
        Vector3 objPos = Ours(target.getOrigin()) - Ours(target.getRotation()) * rb->centerOfMass();
        Quaternion objRot = Ours(target.getRotation());
        if (b.hasMovePosition) objPos = b.movePosition;
        if (b.hasMoveRotation) objRot = b.moveRotation;
        target.setRotation(Bt(objRot));
        target.setOrigin(Bt(objPos + objRot * rb->centerOfMass()));
        body.setWorldTransform(target);
        // A kinematic body keeps its old interpolation pose on purpose: Bullet derives its
        // velocity from the difference, and with that velocity it pushes and carries others. A
        // dynamic body is simply put in place and must not appear to have moved.
        if (!b.kinematic) body.setInterpolationWorldTransform(target);
        body.activate(true);
        b.hasMovePosition = b.hasMoveRotation = false;
        b.movedThisStep = true;
      } else if (v != b.version) {
        if (ChainOf(t) != b.chain) {
          b.chain = ChainOf(t);
          b.depth = DepthOf(t);
          // A new depth can change the order, but bodyOrder is being walked right now. The flags
          // leave the sorting to the Prepare below.
          orderDirty = true;
          dirty = true;
        }
        const btTransform pose = BodyPoseFromObject(*rb);
        if (Finite(Ours(pose.getOrigin())) && Finite(Ours(pose.getRotation()))) {
          body.setWorldTransform(pose);
          // Both poses are set, so a jump made through the transform gives even a kinematic body
          // no velocity.
          body.setInterpolationWorldTransform(pose);
          world.updateSingleAabb(&body);
          if (!b.kinematic) body.activate(true);
        }
      }
      b.version = v;
    }
    // Handles the colliders and the order that the loops above found outdated, before the
    // simulation or a query uses them.
    Prepare();
  }

  // Copies simulated poses back to the objects, parents first: setting a parent moves its
  // children, and a child body's own pose must be written after that to stand.
  void WriteTransforms() {
    for (int slot : bodyOrder) {
      BodyEntry& b = bodies[slot];
      Rigidbody* rb = b.rb.get();
      if (!b.live || !rb || !b.inWorld) continue;
      const btRigidBody& body = *b.body;
      const bool moved = b.movedThisStep;
      b.movedThisStep = false;
      // Kinematic bodies get their pose from the object, so they are written back only after a
      // Move. Sleeping bodies have not moved.
      if (b.kinematic ? !moved : !body.isActive()) continue;
      const btTransform& pose = body.getWorldTransform();
      const Quaternion rot = Ours(pose.getRotation());
      const Vector3 pos = Ours(pose.getOrigin()) - rot * rb->centerOfMass();
      if (!Finite(pos) || !Finite(rot)) continue;
      Transform& t = rb->transform();
      // Writing an equal pose would be wasted work and could mark the transform as changed.
      if (t.position() == pos && t.rotation() == rot) continue;
      t.SetPositionAndRotation(pos, rot);
    }
    // A separate pass, since writing one body can change the version of others below it. Without
    // it the world's own writes would look like teleports in the next step.
    for (int slot : bodyOrder) {
      BodyEntry& b = bodies[slot];
      if (Rigidbody* rb = b.rb.get(); b.live && rb) b.version = rb->transform().version();
    }
  }

  // --- the narrow phase's one shortcut ---------------------------------------------------------

  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    // Static because Bullet takes a plain function pointer; the world is reached through the
    // dispatcher.
    Impl& self = *static_cast<Dispatcher&>(d).impl;
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // A pair that already has a Bullet algorithm stays with Bullet, which keeps its cached
    // contacts consistent. The shortcut takes only pairs without one.
    if (!pair.m_algorithm && self.TriggerAgainstMesh(a, b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
  }

  // A collider object of ours that reacts to nothing and is a box or a ball. Capsule triggers fail
  // the test and go through Bullet's contacts.
  static bool QuickTrigger(const btCollisionObject* o) {
    const int type = o->getCollisionShape()->getShapeType();
    return o->getUserIndex() == kColliderObject && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
           (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE);
  }

  // Binary search, so pairs must be sorted by key. During the simulation it still holds the pairs
  // of the step before.
  bool WasTouching(std::uint64_t key) const {
    auto at = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return at != pairs.end() && at->key == key;
  }

  // A box or ball trigger against a triangle mesh: a trigger wants to know only whether they
  // overlap, and Bullet's contact points cost some 15 us a step for a trigger resting in a road.
  // True when the pair was settled here.
  bool TriggerAgainstMesh(const btCollisionObject* a, const btCollisionObject* b) {
    const btCollisionObject *trigger, *mesh;
    if (QuickTrigger(a) && b->getCollisionShape()->isConcave()) {
      trigger = a, mesh = b;
    } else if (QuickTrigger(b) && a->getCollisionShape()->isConcave()) {
      trigger = b, mesh = a;
    } else {
      return false;
    }
    // Limits the shortcut to colliders with an object of their own, for which user index 2 is a
    // collider slot.
    if (mesh->getUserIndex() != kColliderObject) return false;
    const int t = trigger->getUserIndex2(), m = mesh->getUserIndex2();
    if (!dispatcher.needsCollision(trigger, mesh)) {
      // Both asleep: nothing moved, so nothing changed.
      if (WasTouching(KeyOf(t, m))) meshTriggerHits.emplace_back(t, m);
      return true;
    }
    TriangleProbe probe;
    // Triangles come in mesh space, and both overlap tests expect the trigger centred at the
    // origin and aligned with the axes.
    probe.toShape = trigger->getWorldTransform().inverse() * mesh->getWorldTransform();
    const btCollisionShape* shape = trigger->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      probe.box = static_cast<const btBoxShape*>(shape);
    } else {
      probe.radius = static_cast<const btSphereShape*>(shape)->getRadius();
    }
    btVector3 lo, hi;
    // The trigger's bounds seen from the mesh, so that the tree offers only triangles nearby. That
    // box is looser than the trigger itself, so the probe decides.
    shape->getAabb(mesh->getWorldTransform().inverse() * trigger->getWorldTransform(), lo, hi);
    static_cast<const btConcaveShape*>(mesh->getCollisionShape())->processAllTriangles(&probe, lo, hi);
    if (probe.hit) meshTriggerHits.emplace_back(t, m);
    return true;
  }

  // --- events ----------------------------------------------------------------------------

  int ColliderOf(const btCollisionObject* o, int index) const {
    // Turns a Bullet object and a part index into a collider slot, or -1. An object of our own is
    // one collider and ignores the index; for a body the index is the compound child.
    const int kind = o->getUserIndex(), id = o->getUserIndex2();
    if (kind == kColliderObject) return id;
    if (kind != kBodyObject || id < 0 || id >= static_cast<int>(bodies.size())) return -1;
    const auto& children = bodies[id].children;
    if (index >= 0 && index < static_cast<int>(children.size())) return children[index];
    // Without a usable index the collider is still certain if the body has just one.
    return children.size() == 1 ? children[0] : -1;
  }

  // True only for a collider on a body that forces can move; static and kinematic ones give false.
  bool Dynamic(int slot) const {
    const int body = colliders[slot].body;
    return body >= 0 && !bodies[body].kinematic;
  }

  // Turns Bullet's contact points and the mesh trigger hits into one list of touching pairs,
  // sorted by key. A pair can have several manifolds and points, so the points are sorted first
  // and then read group by group.
  void CollectPairs() {
    points.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      const int n = manifold->getNumContacts();
      if (n == 0) continue;
      const btCollisionObject* o0 = manifold->getBody0();
      const btCollisionObject* o1 = manifold->getBody1();
      for (int p = 0; p < n; ++p) {
        const btManifoldPoint& pt = manifold->getContactPoint(p);
        // Bullet also keeps points that are slightly apart. Those beyond the larger stay limit
        // cannot count for either kind of pair.
        if (pt.getDistance() >= std::max(kSolidStay, kTriggerStay)) continue;
        const int c0 = ColliderOf(o0, pt.m_index0), c1 = ColliderOf(o1, pt.m_index1);
        if (c0 < 0 || c1 < 0 || c0 == c1 || !colliders[c0].live || !colliders[c1].live) continue;
        PointRecord r;
        r.a = c0;
        r.b = c1;
        r.key = KeyOf(c0, c1);
        r.separation = pt.getDistance();
        r.onA = pt.getPositionWorldOnA();
        r.onB = pt.getPositionWorldOnB();
        r.normalOnB = pt.m_normalWorldOnB;
        points.push_back(r);
      }
    }
    for (auto [t, m] : meshTriggerHits) {
      if (!colliders[t].live || !colliders[m].live) continue;
      PointRecord r{};
      r.key = KeyOf(t, m);
      r.a = t;
      r.b = m;
      // Negative and so below each limit; the probe has already decided that they overlap.
      r.separation = -kSolidStay;  // overlapping
      points.push_back(r);
    }
    meshTriggerHits.clear();
    // Brings the points of one pair together and puts the groups in the order of pairs, so the
    // loop below can walk both lists side by side.
    std::stable_sort(points.begin(), points.end(), [](const PointRecord& x, const PointRecord& y) { return x.key < y.key; });

    current.clear();
    std::size_t previous = 0;
    for (std::size_t i = 0; i < points.size();) {
      std::size_t j = i;
      float nearest = points[i].separation;
      while (j < points.size() && points[j].key == points[i].key) nearest = std::min(nearest, points[j++].separation);
      Pair pair;
      pair.key = points[i].key;
      pair.a = static_cast<int>(pair.key >> 32);
      pair.b = static_cast<int>(pair.key & 0xffffffffu);
      pair.trigger = colliders[pair.a].trigger || colliders[pair.b].trigger;
      pair.separation = nearest;
      pair.firstPoint = static_cast<int>(i);
      pair.pointCount = static_cast<int>(j - i);
      i = j;
      // The pair rule: a trigger and a body, or two solids of which one is dynamic.
      const bool counts = pair.trigger ? (colliders[pair.a].body >= 0 || colliders[pair.b].body >= 0)
                                       : (Dynamic(pair.a) || Dynamic(pair.b));
      // For example, a kinematic body in a static trigger counts, while two solids without a
      // dynamic one do not.
      if (!counts) continue;
      while (previous < pairs.size() && pairs[previous].key < pair.key) ++previous;
      const bool was = previous < pairs.size() && pairs[previous].key == pair.key;
      // At a separation of 0.01 a new solid pair does not start, as that is not below 0.002, but
      // one that was touching goes on, as it is below 0.02.
      const float limit = pair.trigger ? (was ? kTriggerStay : kTriggerEnter) : (was ? kSolidStay : kSolidEnter);
      if (nearest < limit) current.push_back(pair);
    }
  }

  Collision MakeCollision(const Pair& pair, int receiver) const {
    // Describes the contact as the receiver sees it. It reads points, so it has to run in the step
    // that filled them.
    const int other = receiver == pair.a ? pair.b : pair.a;
    Collision c;
    c.collider = colliders[other].collider;
    if (Collider* oc = c.collider.get()) c.gameObject = Ref<GameObject>(oc->gameObject());
    if (colliders[other].body >= 0) c.rigidbody = bodies[colliders[other].body].rb;
    auto velocity = [this](int slot) {
      // A static collider counts as standing still.
      const int body = colliders[slot].body;
      return body >= 0 && bodies[body].body ? bodies[body].preStepVelocity : btVector3(0, 0, 0);
    };
    // Receiver minus other: falling at (0,-5,0) onto static ground reports (0,-5,0) to the falling
    // body and (0,5,0) to the ground.
    c.relativeVelocity = Ours(velocity(receiver) - velocity(other));
    for (int i = pair.firstPoint; i < pair.firstPoint + pair.pointCount; ++i) {
      const PointRecord& r = points[i];
      // Normal on B points from B to A: towards the receiver when the receiver is A.
      const bool receiverIsA = r.a == receiver;
      ContactPoint cp;
      // The point lies on the surface of the other collider, and the normal is flipped if needed
      // so that it leaves that surface towards the receiver.
      cp.point = Ours(receiverIsA ? r.onB : r.onA);
      cp.normal = Ours(receiverIsA ? r.normalOnB : -r.normalOnB);
      cp.separation = r.separation;
      c.contacts.push_back(cp);
    }
    return c;
  }

  void MakeEvents() {
    // Compares this step's pairs with the last one's by walking both sorted lists. With trigger
    // pairs 5 and 8 before and 5 and 9 now, the events are stay 5, exit 8, enter 9, stay 9. A new
    // trigger pair thus gets enter and stay in the same step.
    events.clear();
    std::size_t previous = 0;
    auto push = [this](EventType type, const Pair& p) {
      Event e{type, p.a, p.b, colliders[p.a].generation, colliders[p.b].generation, colliders[p.a].collider,
              colliders[p.b].collider, {}, {}};
      if (type == EventType::CollisionEnter) {
        e.forA = MakeCollision(p, p.a);
        e.forB = MakeCollision(p, p.b);
      }
      events.push_back(std::move(e));
    };
    for (const Pair& p : current) {
      while (previous < pairs.size() && pairs[previous].key < p.key) {
        if (pairs[previous].trigger) push(EventType::TriggerExit, pairs[previous]);
        ++previous;
      }
      const bool was = previous < pairs.size() && pairs[previous].key == p.key;
      if (was) ++previous;
      if (p.trigger) {
        if (!was) push(EventType::TriggerEnter, p);
        push(EventType::TriggerStay, p);
      } else if (!was) {
        push(EventType::CollisionEnter, p);
      }
    }
    // Old pairs with keys beyond the last current one have ended too.
    for (; previous < pairs.size(); ++previous) {
      if (pairs[previous].trigger) push(EventType::TriggerExit, pairs[previous]);
    }
    // Makes this step's pairs the reference for the next one.
    pairs.swap(current);
  }

  bool StillIn(int slot, unsigned generation, const Ref<Collider>& ref) const {
    // Guards against three changes: the component is gone, the entry has left, or the slot has
    // been given to another collider or the collider to another slot.
    const ColliderEntry& e = colliders[slot];
    Collider* c = ref.get();
    return c && e.live && e.generation == generation && c->slot_ == slot;
  }

  bool StillIn(const Event& ev) const {
    return StillIn(ev.a, ev.genA, ev.colliderA) && StillIn(ev.b, ev.genB, ev.colliderB);
  }

  // Every live behaviour on the collider's object and on its body's object, once each.
  std::vector<Ref<Behaviour>> ReceiversOf(int slot) const {
    // Collected before the first callback runs, because a callback may add or destroy components
    // while the list is being used.
    std::vector<Ref<Behaviour>> out;
    const ColliderEntry& e = colliders[slot];
    Collider* c = e.collider.get();
    if (!c) return out;
    GameObject* objects[2] = {&c->gameObject(), nullptr};
    // A collider on a child object also reports to its body's object. The check for the same
    // object keeps behaviours from being called twice.
    if (e.body >= 0) {
      if (Rigidbody* rb = bodies[e.body].rb.get(); rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
    }
    for (GameObject* o : objects) {
      if (!o) continue;
      for (const auto& component : o->components()) {
        if (!component->alive()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
          if (!dynamic_cast<Collider*>(b) && !dynamic_cast<Rigidbody*>(b)) out.emplace_back(b);
        }
      }
    }
    return out;
  }

  static const char* CallbackName(EventType t) {
    switch (t) {
      case EventType::TriggerEnter: return "OnTriggerEnter";
      case EventType::TriggerStay: return "OnTriggerStay";
      case EventType::TriggerExit: return "OnTriggerExit";
      case EventType::CollisionEnter: return "OnCollisionEnter";
    }
    return "";
  }

  void TraceEvent(const Event& ev) {
    Trace* t = engine.trace();
    // Stays would fill the trace with a line per step, so only beginnings are written.
    if (!t || (ev.type != EventType::TriggerEnter && ev.type != EventType::CollisionEnter)) return;
    Collider* a = ev.colliderA.get();
    Collider* b = ev.colliderB.get();
    // A trigger pair names the trigger first.
    if (ev.type == EventType::TriggerEnter && !a->isTrigger() && b->isTrigger()) std::swap(a, b);
    t->Event(ev.type == EventType::TriggerEnter ? "trigger" : "collision")
        .Str("a", a->gameObject().path())
        .Str("a_tag", a->gameObject().tag())
        .Str("b", b->gameObject().path())
        .Str("b_tag", b->gameObject().tag());
  }

  void Deliver(Event& ev, bool sideA) {
    // Calls the behaviours on one side of the pair with the other side's collider.
    const int self = sideA ? ev.a : ev.b;
    for (const Ref<Behaviour>& ref : ReceiversOf(self)) {
      // Checked before each callback, since the one before may have removed either collider; the
      // rest of the event is then dropped.
      if (!StillIn(ev)) return;
      Behaviour* b = ref.get();
      if (!b || !b->isActiveAndEnabled()) continue;
      Collider& other = *(sideA ? ev.colliderB : ev.colliderA);
      engine.Guard(*b, CallbackName(ev.type), [&] {
        switch (ev.type) {
          case EventType::TriggerEnter: b->OnTriggerEnter(other); break;
          case EventType::TriggerStay: b->OnTriggerStay(other); break;
          case EventType::TriggerExit: b->OnTriggerExit(other); break;
          case EventType::CollisionEnter: {
            // Each behaviour gets its own copy, so one that changes it does not affect the next.
            Collision copy = sideA ? ev.forA : ev.forB;
            b->OnCollisionEnter(copy);
            break;
          }
        }
      });
    }
  }

  void Dispatch() {
    // Game code below may add, remove or move anything; events are checked again one by one.
    std::vector<Event> batch;
    // Taken out of the member first, so a callback that steps the world again fills a fresh list
    // and leaves the loop undisturbed.
    batch.swap(events);
    for (Event& ev : batch) {
      if (!StillIn(ev)) continue;
      TraceEvent(ev);
      Deliver(ev, true);
      Deliver(ev, false);
    }
    batch.clear();
    if (events.empty()) events.swap(batch);  // keep the storage
  }

  // --- the step --------------------------------------------------------------------------

  void Step(float dt) {
    // The order is fixed: take in what code has changed, simulate, write poses back, then make
    // events and deliver them. Game code runs last and so sees the finished poses, and its changes
    // wait for the next step.
    SyncTransforms();
    for (int slot : bodyOrder) {
      BodyEntry& b = bodies[slot];
      if (!b.live || !b.inWorld) continue;
      btRigidBody& body = *b.body;
      // Saved before the solver changes it; MakeCollision reads it for the relative velocity.
      b.preStepVelocity = body.getLinearVelocity();
      if (!(b.pendingAngularAcceleration == Vector3::zero())) {
        if (!b.kinematic) {
          // Acceleration times dt becomes velocity: 3 rad/s² over 0.02 s adds 0.06 rad/s. The
          // factor leaves frozen axes alone, as Bullet does not apply it when a velocity is set
          // directly.
          body.setAngularVelocity(body.getAngularVelocity() + Bt(b.pendingAngularAcceleration) * dt * body.getAngularFactor());
          body.activate(true);
        }
        // Cleared for kinematic bodies too, so nothing saved up acts when they become dynamic.
        b.pendingAngularAcceleration = Vector3::zero();
      }
    }
    meshTriggerHits.clear();
    // At most one substep of the fixed length, so a call never simulates more than kFixedStep.
    world.stepSimulation(dt, 1, Engine::kFixedStep);
    WriteTransforms();
    CollectPairs();
    MakeEvents();
    Dispatch();
  }

  // --- ray casts -------------------------------------------------------------------------

  struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const Impl& w, int ignoredBody, int mask) : world(w), ignored(ignoredBody), layerMask(mask) {
      m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // capsules: the closer of Bullet's casts
    }
    // Sorts out whole objects before the exact test. The owner index drops the ignored body with
    // its riding colliders. Colliders inside a compound share one object, so layers are judged per
    // hit in addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (!o) return false;
      if (ignored >= 0 && o->getUserIndex3() == ignored) return false;
      if (o->getUserIndex() == kColliderObject) {
        const int slot = o->getUserIndex2();
        return slot >= 0 && slot < static_cast<int>(world.colliders.size()) && !world.colliders[slot].trigger;
      }
      return o->getUserIndex() == kBodyObject;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // The child index put there by TestShape or ChildAdder, which ColliderOf needs to find the
      // collider within a body.
      const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      const int slot = world.ColliderOf(r.m_collisionObject, index);
      if (slot < 0) return m_closestHitFraction;
      const ColliderEntry& e = world.colliders[slot];
      Collider* c = e.collider.get();
      // Returning the unchanged fraction rejects the hit and lets the search go on behind it.
      // Masking the layer with 31 keeps the shift within an int's 32 bits.
      if (!e.live || e.trigger || !c || !(layerMask & (1 << (c->gameObject().layer() & 31)))) return m_closestHitFraction;
      // At equal distance the hit found first stays.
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
  struct ChildAdder final : btCollisionWorld::RayResultCallback {
    ChildAdder(RayCallback& u, int c) : user(u), child(c) {
      // Starts from the closest hit so far, so Bullet can skip whatever lies behind it.
      m_closestHitFraction = u.m_closestHitFraction;
      m_flags = u.m_flags;
    }
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      btCollisionWorld::LocalShapeInfo info;
      info.m_shapePart = -1;
      info.m_triangleIndex = child;
      // Points at a local variable, which is enough because the callback below reads it before
      // this method returns.
      if (child >= 0) r.m_localShapeInfo = &info;
      const btScalar f = user.addSingleResult(r, normalInWorldSpace);
      // Kept equal to the outer callback's value; a rejected hit must not shorten the ray.
      m_closestHitFraction = user.m_closestHitFraction;
      return f;
    }
    RayCallback& user;
    int child;
  };

  // Entering a box (in its own space) between from (t = 0) and to (t = 1); a ray that starts
  // inside does not hit it, as with every convex shape.
  static bool RayBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& t, btVector3& normal) {
    // Cuts the ray with the three pairs of faces and keeps the latest entry and earliest exit.
    // From (-3,0,0) to (3,0,0) against half extents of 1 it enters at 2/6 and leaves at 4/6, so t
    // is 1/3 and the normal (-1,0,0).
    const btVector3 d = to - from;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
      // Parallel to these faces: the ray either lies between them all the way or misses. Dividing
      // by the tiny component would give useless numbers.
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
    // No face was crossed after t = 0, so the ray began inside.
    if (axis < 0) return false;
    t = enter;
    normal.setValue(0, 0, 0);
    // The face that was entered looks against the direction of travel.
    normal[axis] = d[axis] > 0 ? -1 : 1;
    return true;
  }

  static bool RaySphere(const btVector3& from, const btVector3& to, btScalar radius, btScalar& t, btVector3& normal) {
    // Solves |from + d * t|² = radius² for the smaller t. From (0,0,-5) to (0,0,5) with radius 1:
    // a = 100, b = -100, c = 24, the discriminant is 400 and t = 80 / 200 = 0.4, which is z = -1.
    const btVector3 d = to - from;
    const btScalar a = d.length2(), b = 2 * from.dot(d), c = from.length2() - radius * radius;
    // Also leaves out a ray of no length, which would divide by zero below.
    if (c <= 0 || a <= 0) return false;  // starts inside
    const btScalar disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0 || t > 1) return false;
    normal = (from + d * t).normalized();
    return true;
  }

  void TestShape(const btVector3& from, const btVector3& to, const btCollisionObject* object,
                 const btCollisionShape* shape, const btTransform& pose, int child, RayCallback& callback) const {
    // Tests one shape and descends into compounds. child is the index within the compound or -1
    // for a shape that stands alone; it travels with each hit so that the right collider is found.
    const int type = shape->getShapeType();
    if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) {
      // Boxes and balls are tested in their own space. The transform is rigid, so t means the same
      // there as in the world.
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
      // The normal is turned back into the world here, which the true passed with the result
      // declares.
      btCollisionWorld::LocalRayResult result(object, child >= 0 ? &info : nullptr, pose.getBasis() * n, t);
      callback.addSingleResult(result, true);
    } else if (type == COMPOUND_SHAPE_PROXYTYPE) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        TestShape(from, to, object, compound->getChildShape(i), pose * compound->getChildTransform(i), i, callback);
      }
    } else {
      // Triangle meshes (exact in Bullet) and capsules.
      ChildAdder adder(callback, child);
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                      const_cast<btCollisionObject*>(object), shape, pose, adder);
    }
  }

  // The broadphase finds what the ray's box touches; TestShape does the rest exactly
  // (Bullet's own convex cast misses large boxes far from their centre).
  struct BroadphaseRay final : btBroadphaseRayCallback {
    BroadphaseRay(const Impl& w, const btVector3& f, const btVector3& t, RayCallback& c) : world(w), from(f), to(t), callback(c) {
      const btVector3 dir = (to - from).normalized();
      for (int i = 0; i < 3; ++i) {
        // What Bullet's tree needs for its box tests: inverse direction, its signs and, below, the
        // ray's length. A zero component gets a very large inverse in place of a division by zero.
        m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
      }
      m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
      // Nothing can be nearer than a hit at the very start.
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

  bool Raycast(int ignoredBody, Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, int layerMask) {
    // Applies queued component changes only. Transforms moved by code since the last step are seen
    // after a call to SyncTransforms.
    Prepare();
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0) return false;
    const float length = direction.magnitude();
    // The direction need not be unit length, but one of almost no length has no usable direction.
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
      // The fraction runs over the clipped length: 0.25 on a ray of 20 m is 5 m.
      hit->distance = callback.m_closestHitFraction * distance;
      hit->collider = colliders[callback.hitSlot].collider;
    }
    return true;
  }

  // --- access for the components -----------------------------------------------------------

  btRigidBody* BodyOf(const Rigidbody& rb) {
    // Runs Prepare first, so a Rigidbody that entered a moment ago already has its body. Null
    // means it is not in the world, and callers then use the pending values or do nothing.
    Prepare();
    if (rb.slot_ < 0) return nullptr;
    BodyEntry& b = bodies[rb.slot_];
    return b.live && b.inWorld ? b.body.get() : nullptr;
  }

  // Null for kinematic bodies as well, since forces and set velocities are not meant for them.
  btRigidBody* DynamicBodyOf(const Rigidbody& rb) {
    btRigidBody* body = BodyOf(rb);
    return body && !bodies[rb.slot_].kinematic ? body : nullptr;
  }
};

// ---------------------------------------------------------------------------------------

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

// --- colliders -----------------------------------------------------------------------------

void PhysicsWorld::Enter(Collider& collider) {
  if (collider.slot_ >= 0) return;
  Impl& w = *impl_;
  const int slot = Allocate(w.colliders, w.freeColliders);
  ColliderEntry& e = w.colliders[slot];
  // Wipes whatever the slot's previous user left behind, before the fields are filled in.
  e = ColliderEntry{};
  e.collider = Ref<Collider>(collider);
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
  // The object goes before the shape it points at. The shape itself is only parked, because the
  // body's compound may use it until the queued rebuild.
  w.RemoveObject(e);
  if (e.inCompound && e.body >= 0) w.MarkBuild(e.body);
  w.DropShape(e);
  // The pairs vanish without exit events: a collider that has left is not reported on any more.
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
  // The rebuild waits for the next Prepare, so several changes in a row cost one.
  e.needShape = true;
  e.needResolve = true;  // a trigger flag change moves it in or out of its body's compound
  impl_->QueueCollider(collider.slot_);
}

Bounds PhysicsWorld::ColliderBounds(const Collider& collider) {
  Impl& w = *impl_;
  w.Prepare();
  // Empty bounds come back for a collider that is not in the world or has no shape.
  if (collider.slot_ < 0) return {};
  const ColliderEntry& e = w.colliders[collider.slot_];
  if (!e.shape || !e.shape->get()) return {};
  btTransform pose;
  if (e.object) {
    pose = e.object->getWorldTransform();
  } else if (e.inCompound && e.body >= 0 && w.bodies[e.body].body) {
    // Part of a compound: its place follows from the body's pose and the child's pose within it.
    pose = w.bodies[e.body].body->getWorldTransform() * e.childPose;
  } else {
    return {};
  }
  btVector3 lo, hi;
  e.shape->get()->getAabb(pose, lo, hi);
  return Bounds::FromMinMax(Ours(lo), Ours(hi));
}

// --- bodies --------------------------------------------------------------------------------

void PhysicsWorld::Enter(Rigidbody& rb) {
  if (rb.slot_ >= 0) return;
  Impl& w = *impl_;
  const int slot = Allocate(w.bodies, w.freeBodies);
  BodyEntry& b = w.bodies[slot];
  b = BodyEntry{};
  b.rb = Ref<Rigidbody>(rb);
  b.live = true;
  b.needBuild = true;
  rb.slot_ = slot;
  w.QueueBody(slot);
  // Colliders below may have belonged to a body further up, or been static.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
    if (c->slot_ < 0) continue;
    // ResolveBody takes the nearest body, so colliders below a nested Rigidbody find that one
    // again and stay with it.
    w.colliders[c->slot_].needResolve = true;
    w.QueueCollider(c->slot_);
  }
}

void PhysicsWorld::Leave(Rigidbody& rb) {
  const int slot = rb.slot_;
  if (slot < 0) return;
  Impl& w = *impl_;
  BodyEntry& b = w.bodies[slot];
  // Constraints refer to the Bullet body, so they are released before it is removed and deleted.
  w.ReleaseJoints(slot);
  if (b.inWorld) {
    // Kept on the component, so that a body that enters again goes on with the same motion.
    rb.pendingVelocity_ = Ours(b.body->getLinearVelocity());
    rb.pendingAngularVelocity_ = Ours(b.body->getAngularVelocity());
    w.world.removeRigidBody(b.body.get());
  }
  b.inWorld = false;
  // Its colliders find their place again: a body further up, or static.
  for (std::size_t i = 0; i < w.colliders.size(); ++i) {
    ColliderEntry& e = w.colliders[i];
    if (!e.live || e.body != slot) continue;
    // Riding objects carry the slot of the body that leaves as their owner, so they are made again
    // after a new body has been found.
    w.RemoveObject(e);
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
  // bodyOrder still lists the slot. The loops over it skip entries that are not live, and the next
  // Prepare builds the list anew.
  w.orderDirty = true;
  w.dirty = true;
}

void PhysicsWorld::SettingsChanged(Rigidbody& rb) {
  if (rb.slot_ < 0) return;
  // Queued without needBuild, so PrepareBody applies the settings alone unless the centre of mass
  // has changed.
  impl_->QueueBody(rb.slot_);
}

void PhysicsWorld::KinematicChanged(Rigidbody& rb) {
  if (rb.slot_ < 0) return;
  BodyEntry& b = impl_->bodies[rb.slot_];
  // Nothing to do if the built body already has this state. With a switch still waiting it goes
  // on, as the re-add is due anyway.
  if (b.kinematic == rb.isKinematic() && !b.needReAdd) return;
  b.needReAdd = true;
  impl_->QueueBody(rb.slot_);
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& rb) {
  btRigidBody* body = impl_->BodyOf(rb);
  // Before the body exists, the velocity it will start with is reported.
  return body ? Ours(body->getLinearVelocity()) : rb.pendingVelocity_;
}

// A dynamic body takes the velocity at once and wakes up. Without a body in the world the value is
// kept for Build to use. For a kinematic body in the world the call has no effect, as its motion
// comes from its poses.
void PhysicsWorld::SetVelocity(Rigidbody& rb, Vector3 v) {
  if (!Finite(v)) return;
  if (btRigidBody* body = impl_->DynamicBodyOf(rb)) {
    body->setLinearVelocity(Bt(v));
    body->activate(true);
  } else if (rb.slot_ < 0 || !impl_->BodyOf(rb)) {
    rb.pendingVelocity_ = v;
  }
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) {
  btRigidBody* body = impl_->BodyOf(rb);
  return body ? Ours(body->getAngularVelocity()) : rb.pendingAngularVelocity_;
}

// Follows the same three cases as SetVelocity.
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
  // Linear velocity plus spin crossed with the offset from the centre of mass: at rest but
  // spinning at (0,0,2), a point 1 m along x moves at (0,2,0).
  return Ours(body->getVelocityInLocalPoint(Bt(worldPoint) - body->getCenterOfMassPosition()));
}

void PhysicsWorld::AddForce(Rigidbody& rb, Vector3 force, ForceMode mode) {
  btRigidBody* body = impl_->DynamicBodyOf(rb);
  if (!body || !Finite(force)) return;
  const btVector3 f = Bt(force);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Multiplied by the mass, which Bullet divides out again: 2 m/s² on a mass of 10 is a force of
    // 20.
    case ForceMode::Acceleration: body->applyCentralForce(f * rb.mass()); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    // Bullet's force calls respect the frozen axes, while setting a velocity does not, so the
    // factor is applied by hand.
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor()); break;
  }
  body->activate(true);
}

void PhysicsWorld::AddForceAtPosition(Rigidbody& rb, Vector3 force, Vector3 worldPoint, ForceMode mode) {
  btRigidBody* body = impl_->DynamicBodyOf(rb);
  if (!body || !Finite(force) || !Finite(worldPoint)) return;
  // Bullet wants the offset from the centre of mass in world axes, not the point itself.
  const btVector3 rel = Bt(worldPoint) - body->getCenterOfMassPosition();
  const btVector3 f = Bt(force);
  switch (mode) {
    case ForceMode::Force: body->applyForce(f, rel); break;
    case ForceMode::Acceleration: body->applyForce(f * rb.mass(), rel); break;
    case ForceMode::Impulse: body->applyImpulse(f, rel); break;
    // The mass makes the linear change equal f whatever the body weighs; the spin still depends on
    // its inertia.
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
    // Saved up instead of turned into a torque, which would need the inertia tensor. Step adds it
    // to the angular velocity, and several calls before a step add up.
    case ForceMode::Acceleration: impl_->bodies[rb.slot_].pendingAngularAcceleration += torque; break;
  }
  body->activate(true);
}

// Stores a target that the next SyncTransforms applies. A null pointer leaves that part of the
// pose alone, a later call replaces an earlier target, and values that are not finite are ignored.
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
    b.hasMovePosition = true;
    b.movePosition = *position;
  }
  if (rotation && Finite(*rotation)) {
    b.hasMoveRotation = true;
    // Normalised because a rotation of another length would distort the body's basis.
    b.moveRotation = rotation->normalized();
  }
}

void PhysicsWorld::Sleep(Rigidbody& rb, bool sleep) {
  btRigidBody* body = impl_->DynamicBodyOf(rb);
  if (!body) return;
  if (sleep) {
    // The velocities are cleared so that the body does not resume its old motion when it is woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
  } else {
    body->activate(true);
  }
}

// False as well for kinematic bodies and those not in the world.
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
  // Uses the body's own rotation, so it has to come before a pending rotation replaces that below.
  position = Ours(pose.getOrigin()) - rotation * rb.centerOfMass();
  // Pending Move targets are reported as if they had already happened, so a caller reads back what
  // it has just set.
  if (b.hasMoveRotation) rotation = b.moveRotation;
  if (b.hasMovePosition) position = b.movePosition;
  return true;
}

// --- joints --------------------------------------------------------------------------------

void PhysicsWorld::Enter(Joint& joint) {
  if (joint.slot_ >= 0) return;
  Impl& w = *impl_;
  const int slot = Allocate(w.joints, w.freeJoints);
  JointEntry& j = w.joints[slot];
  j = JointEntry{};
  j.joint = Ref<Joint>(joint);
  j.live = true;
  joint.slot_ = slot;
  // Nothing is made yet. The bodies may enter after the joint, and PrepareJoint waits for them.
  w.QueueJoint(slot);
}

void PhysicsWorld::Leave(Joint& joint) {
  const int slot = joint.slot_;
  if (slot < 0) return;
  Impl& w = *impl_;
  JointEntry& j = w.joints[slot];
  // The constraint is removed at once. A slot still in the queue does no harm, as PrepareJoint
  // skips entries that are not live.
  w.RemoveConstraint(j);
  j.live = false;
  j.joint = nullptr;
  joint.slot_ = -1;
  w.freeJoints.push_back(slot);
}

void PhysicsWorld::JointChanged(Joint& joint) {
  if (joint.slot_ < 0) return;
  Impl& w = *impl_;
  JointEntry& j = w.joints[joint.slot_];
  // PrepareJoint leaves an existing constraint alone, so the old one has to go for the new
  // settings to take effect.
  w.RemoveConstraint(j);
  w.QueueJoint(joint.slot_);
}

bool PhysicsWorld::JointHolds(const Joint& joint) {
  impl_->Prepare();
  // False also while the joint waits for one of its bodies.
  return joint.slot_ >= 0 && impl_->joints[joint.slot_].constraint != nullptr;
}

float PhysicsWorld::HingeAngle(const Joint& joint) {
  impl_->Prepare();
  if (joint.slot_ < 0) return 0.0f;
  // Other kinds of joint and those without a constraint yield null here and report 0 degrees.
  auto* hinge = dynamic_cast<btHingeConstraint*>(impl_->joints[joint.slot_].constraint.get());
  return hinge ? hinge->getHingeAngle() * mathf::kRad2Deg : 0.0f;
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
    // Kinematic bodies and those with gravity switched off keep their zero.
    if (!b.live || !b.body || !rb || b.kinematic || !rb->useGravity()) continue;
    b.body->setGravity(Bt(g));
    b.body->activate(true);
  }
}

bool PhysicsWorld::Raycast(const Rigidbody* ignored, Vector3 origin, Vector3 direction, float maxDistance,
                           RaycastHit* hit, int layerMask) {
  // A null or not entered Rigidbody gives -1, which ignores nothing.
  return impl_->Raycast(ignored ? ignored->slot_ : -1, origin, direction, maxDistance, hit, layerMask);
}

// Lets game code that has moved transforms bring Bullet up to date before a query, without waiting
// for the step.
void PhysicsWorld::SyncTransforms() { impl_->SyncTransforms(); }

}  // namespace engine
