#pragma once
// The inside of PhysicsWorld, shared by the folder's world_*.cpp files and nothing else: the
// only header that speaks Bullet. Each file holds one concept (colliders, shapes, bodies,
// joints, transform sync, triggers, events, rays); physics_world.cpp holds the step.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/mesh_footprint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace physics_internal {

// Broadphase groups. A pair can only form where the event rule or solid contact needs it:
// static things never meet static things, kinematic bodies never meet static solids.
constexpr int kStaticSolid = 1;
constexpr int kDynamic = 2;
constexpr int kKinematic = 4;    // kinematic bodies, and meshes riding on a body
constexpr int kStaticTrigger = 8;
constexpr int kBodyTrigger = 16;  // triggers riding on a body
constexpr int kEverything = kStaticSolid | kDynamic | kKinematic | kStaticTrigger | kBodyTrigger;

inline int MaskOf(int group) {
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
constexpr float kTriggerEnter = 0.0f;
constexpr float kTriggerStay = 0.005f;

inline btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 Ours(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion Ours(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline bool Finite(float f) { return std::isfinite(f); }
inline bool Finite(Vector3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
inline bool Finite(Quaternion q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

// The handles of the transform and its ancestors: changes when anything on the way is reparented.
inline std::uint64_t ChainOf(const Transform& t) {
  std::uint64_t h = 1469598103934665603ull;
  for (const Transform* p = &t; p; p = p->parent()) {
    h = (h ^ p->handle().index) * 1099511628211ull;
    h = (h ^ p->handle().generation) * 1099511628211ull;
  }
  return h;
}

// Equal but for float noise (a pose read back through the hierarchy).
inline bool Near(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f && std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-9f;
}

inline int DepthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

inline btTransform PoseOf(const Transform& t) { return btTransform(Bt(t.rotation()), Bt(t.position())); }

// Keeps out of the world by pair rule: the overlap filter sees groups and the owning body.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
      return false;
    }
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (!oa || !ob) return true;
    const int ownerA = oa->getUserIndex3(), ownerB = ob->getUserIndex3();
    return ownerA < 0 || ownerA != ownerB;  // the parts of one body never meet each other
  }
};

// A collider's Bullet shape and everything it needs alive (Bullet owns nothing).
struct ShapeHolder {
  std::shared_ptr<const TriangleMesh> mesh;  // Bullet reads its vertices and indices in place
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::unique_ptr<btBvhTriangleMeshShape> meshShape;
  std::unique_ptr<btCollisionShape> shape;  // the shape used (may wrap meshShape)
  std::unique_ptr<MeshFootprint> footprint;   // meshes: where rays may meet them
  btCollisionShape* get() const { return shape ? shape.get() : meshShape.get(); }
};

inline std::uint64_t KeyOf(int a, int b) {
  const auto lo = static_cast<std::uint64_t>(std::min(a, b)), hi = static_cast<std::uint64_t>(std::max(a, b));
  return (lo << 32) | hi;
}

// The behaviours an event on a collider goes to, for one callback, as they were when the
// objects had the components they have now (serial and count of components added, each):
// a component destroyed since reads null and is passed over.
struct ReceiverCache {
  std::uint64_t serial0 = 0, added0 = 0, serial1 = 0, added1 = 0;
  bool made = false;
  std::vector<Ref<Behaviour>> behaviours;
};

// The pose at which SyncTransforms last brought a kinematic object's box in the broadphase up
// to date, until the step's own pass over the boxes.
struct BoxRecord {
  bool current = false;
  btTransform pose = btTransform::getIdentity();
};

struct ColliderEntry {
  Ref<Collider> collider;
  unsigned generation = 0;
  bool live = false;
  bool trigger = false;
  bool isMesh = false;
  int body = -1;         // the body it belongs to, -1 static
  bool inCompound = false;
  bool onBodyObject = false;
  std::unique_ptr<ShapeHolder> shape;
  std::unique_ptr<btCollisionObject> object;  // standalone: static, or riding on a body
  Vector3 center;        // scaled local offset of the shape
  Vector3 scale;
  btTransform childPose = btTransform::getIdentity();  // in the compound
  unsigned long long version = ~0ull;
  std::uint64_t chain = 0;
  bool queued = false;       // waits in the world's list for Prepare
  bool needResolve = false;  // find its body again
  bool needShape = false;    // build its shape again
  BoxRecord box;             // standalone objects
  ReceiverCache receivers[4];  // by EventType
};

struct BodyEntry {
  Ref<Rigidbody> rb;
  bool live = false;
  bool kinematic = false;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<int> children;  // compound child index -> collider slot
  bool inWorld = false;
  bool queued = false;
  bool needBuild = false;     // compound, mass and flags
  bool needReAdd = false;     // kinematic switch: out of the world and in again
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  Vector3 pendingAngularAcceleration;
  btVector3 preStepVelocity{0, 0, 0};
  Vector3 builtCenterOfMass;
  bool movedThisStep = false;
  unsigned long long version = ~0ull;
  std::uint64_t chain = 0;
  int depth = 0;
  BoxRecord box;
};

struct JointEntry {
  Ref<Joint> joint;
  bool live = false;
  int bodyA = -1, bodyB = -1;
  std::unique_ptr<btTypedConstraint> constraint;
  bool queued = false;
  bool warned = false;
};

struct Pair {
  std::uint64_t key = 0;
  int a = -1, b = -1;  // collider slots, a < b
  bool trigger = false;
  float separation = 0;
  int firstPoint = 0, pointCount = 0;  // its run in pointOrder
};

struct PointRecord {
  std::uint64_t key;
  int a, b;         // collider slots as the point has them
  float separation;
  btVector3 onA, onB, normalOnB;
};

// Points side by side in Bullet's order that name one pair.
struct PointRun {
  std::uint64_t key;
  std::uint32_t start, count;
};

enum class EventType { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

struct Event {
  EventType type;
  int a, b;
  unsigned genA, genB;
  Ref<Collider> colliderA, colliderB;
  Collision forA, forB;  // collisions only
};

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

}  // namespace physics_internal

// The world's files speak these names unqualified, as the one file they came from did.
using namespace physics_internal;

// Bullet's broadphase, counting its changes: a box brought up to date, an object added or
// removed, a step's pass over the pairs. What the ray index knows holds until the next one.
struct CountingBroadphase final : btDbvtBroadphase {
  btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user, int group, int mask,
                                 btDispatcher* d) override {
    ++changes, ++memberships;
    return btDbvtBroadphase::createProxy(lo, hi, shapeType, user, group, mask, d);
  }
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* d) override {
    ++changes, ++memberships;
    btDbvtBroadphase::destroyProxy(proxy, d);
  }
  void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher* d) override {
    ++changes;
    btDbvtBroadphase::setAabb(proxy, lo, hi, d);
  }
  void calculateOverlappingPairs(btDispatcher* d) override {
    ++changes;
    btDbvtBroadphase::calculateOverlappingPairs(d);
  }
  void resetPool(btDispatcher* d) override {
    ++changes, ++memberships;
    btDbvtBroadphase::resetPool(d);
  }
  std::uint64_t changes = 0;
  std::uint64_t memberships = 0;  // of those, objects added or removed
};

// The solid objects a ray may meet, by the cells of the ground plan their broadphase boxes
// cover, hashed into buckets: a ray tests the few it passes instead of walking the
// broadphase's trees, which hold every trigger too. Built again at the first ray after the
// broadphase changed.
struct RayIndex {
  struct Entry {
    const btCollisionObject* object;
    const btDbvtProxy* proxy;
    std::int32_t column0, column1, row0, row1;  // the cells it covers
  };
  static constexpr int kBucketBits = 8;
  std::uint64_t builtAt = ~0ull;    // the broadphase's change count when built
  std::uint64_t listedAt = ~0ull;   // its count of objects added or removed when the entries were listed
  bool usable = false;            // false: every ray walks the broadphase
  std::vector<Entry> entries;
  std::vector<std::uint32_t> bucketStart;  // each bucket's first in inBuckets, and the end
  std::vector<std::uint32_t> inBuckets;    // entries, bucket after bucket
  std::vector<std::uint32_t> wide;         // entries over too many cells: every ray looks at them
  std::vector<std::uint32_t> seen;         // the last ray that looked at each entry
  std::uint32_t ray = 0;
};

struct PhysicsWorld::Impl {
  // The dispatcher knows its world, so the near callback can settle trigger-mesh pairs itself.
  struct Dispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    Impl* impl = nullptr;
  };

  // At the start of a step Bullet brings the box of every active object up to date. A kinematic
  // object's is already, when SyncTransforms did it at the pose it still has: doing it again
  // changes nothing (such an object is touched every step, so it never leaves the moving set).
  struct World final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
    Impl* impl = nullptr;
  };

  explicit Impl(Engine& e);
  ~Impl();

  Engine& engine;
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  CountingBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world;
  PairFilter filter;
  Vector3 gravity{0, -9.81f, 0};

  std::vector<ColliderEntry> colliders;
  std::vector<int> freeColliders;
  std::vector<BodyEntry> bodies;
  std::vector<int> freeBodies;
  std::vector<JointEntry> joints;
  std::vector<int> freeJoints;
  unsigned nextGeneration = 1;

  std::vector<int> queuedColliders, queuedBodies, queuedJoints;
  std::vector<std::unique_ptr<ShapeHolder>> graveyard;  // shapes a compound may still point at
  bool dirty = false;
  std::vector<int> bodyOrder;  // live bodies, parents first
  bool orderDirty = false;

  std::vector<Pair> pairs;  // touching after the last step, sorted by key
  std::vector<PointRecord> points;  // in Bullet's order
  std::vector<PointRun> pointRuns;                  // CollectPairs' scratch, kept
  std::vector<std::uint32_t> pointOrder;            // points by key, then Bullet's order
  std::vector<std::pair<int, int>> meshTriggerHits;  // trigger and mesh slots found overlapping this step
  std::vector<Pair> current;
  std::vector<Event> events;
  std::vector<Ref<Behaviour>> receiverList;  // kept between deliveries, so they allocate nothing
  RayIndex rayIndex;

  // --- queues ----------------------------------------------------------------------------

  void QueueCollider(int slot) {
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

  // the step (physics_world.cpp)
  void Step(float dt);

  // world_colliders.cpp
  int ResolveBody(const Collider& c) const;
  void RemoveObject(ColliderEntry& e);
  void DropShape(ColliderEntry& e);
  void PurgePairs(int slot);
  btTransform WorldPoseOf(const ColliderEntry& e, const Collider& c) const;
  void MakeObject(int slot, ColliderEntry& e, Collider& c);
  void PrepareCollider(int slot);
  int ColliderOf(const btCollisionObject* o, int index) const;

  // world_shapes.cpp
  bool BuildShape(ColliderEntry& e, Collider& c);
  bool BuildMesh(ShapeHolder& h, const std::shared_ptr<const TriangleMesh>& mesh, const Collider& c, Vector3 scale);

  // world_bodies.cpp
  void MarkBuild(int body);
  static btTransform BodyPoseFromObject(const Rigidbody& rb);
  btTransform ChildPose(const Rigidbody& rb, const ColliderEntry& e, const Collider& c) const;
  void ApplySettings(BodyEntry& b, const Rigidbody& rb);
  void Build(int slot);
  void PrepareBody(int slot);
  btRigidBody* BodyOf(const Rigidbody& rb);
  btRigidBody* DynamicBodyOf(const Rigidbody& rb);

  // world_joints.cpp
  void RemoveConstraint(JointEntry& j);
  void ReleaseJoints(int body);
  static btMatrix3x3 Basis(Vector3 first, Vector3 second, int firstColumn);
  static btVector3 AnyPerpendicular(const btVector3& n);
  void PrepareJoint(int slot);

  // world_sync.cpp
  BoxRecord* BoxRecordOf(const btCollisionObject& o);
  void UpdateBox(btCollisionObject& o);
  bool BoxStillCurrent(const btCollisionObject& o);
  void Prepare();
  void SyncTransforms();
  void WriteTransforms();

  // world_triggers.cpp
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);
  static bool QuickTrigger(const btCollisionObject* o);
  bool WasTouching(std::uint64_t key) const;
  bool TriggerAgainstMesh(const btCollisionObject* a, const btCollisionObject* b);

  // world_events.cpp
  bool Dynamic(int slot) const;
  void CollectPairs();
  Collision MakeCollision(const Pair& pair, int receiver) const;
  void MakeEvents();
  bool StillIn(int slot, unsigned generation, const Ref<Collider>& ref) const;
  bool StillIn(const Event& ev) const;
  const std::vector<Ref<Behaviour>>& ReceiversOf(int slot, EventType type);
  static CallbackBits CallbackOf(EventType t);
  static const char* CallbackName(EventType t);
  void TraceEvent(const Event& ev);
  void Deliver(Event& ev, bool sideA);
  void Dispatch();

  // world_rays.cpp
  struct RayCallback;
  struct ChildAdder;
  static bool RayBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& t, btVector3& normal);
  static bool RaySphere(const btVector3& from, const btVector3& to, btScalar radius, btScalar& t, btVector3& normal);
  void TestShape(const btVector3& from, const btVector3& to, const btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose, int child, RayCallback& callback) const;
  bool MissesMesh(const btVector3& from, const btVector3& to, const btCollisionObject* object, const btCollisionShape* shape,
                  const btTransform& pose, btScalar reach) const;
  struct BroadphaseRay;
  enum class IndexAnswer { Found, Tie, Unsure };
  void BuildRayIndex();
  IndexAnswer RayThroughIndex(const BroadphaseRay& ray, RayCallback& callback);
  bool Raycast(int ignoredBody, Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, int layerMask,
               bool indexed);

  // world_sweeps.cpp
  struct SweepCallback;
};

}  // namespace engine
