// Bullet shapes built from our colliders: boxes, balls, capsules and triangle meshes.
#include "platform/physics/world_internal.h"

#include <type_traits>

#include "platform/engine/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"

namespace engine {
namespace {

constexpr float kMinSize = 1e-4f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// Makes any scaled dimension fit for Bullet: the sign is dropped and zero, tiny or non-finite
// values become 0.0001, so Size(-2) is 2 and Size(0) is 0.0001.
float Size(float v) { return Finite(v) ? std::max(std::fabs(v), kMinSize) : kMinSize; }

}  // namespace

// The old shape goes first, so false means the entry got no new one, though scale and center are
// already overwritten. SyncTransforms later compares the recorded scale with the transform's to
// see when a rebuild is due.
bool PhysicsWorld::Impl::BuildShape(ColliderEntry& e, Collider& c) {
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
    // Half extents of 0.05 give a margin of 0.01; from 0.2 upwards the 0.04 cap applies.
    shape->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));  // thin boxes keep their size
    holder->shape = std::move(shape);
    // The signed scale is used here, unlike for sizes: a mirrored axis moves the center to the
    // other side.
    e.center = Vector3::Scale(box->center(), scale);
  } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
    // A ball cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2, 3) gives
    // 1.5.
    holder->shape = std::make_unique<btSphereShape>(Size(sphere->radius() * std::max({s.x, s.y, s.z})));
    e.center = Vector3::Scale(sphere->center(), scale);
  } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
    const int axis = capsule->direction();
    const float along = axis == 0 ? s.x : axis == 2 ? s.z : s.y;
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z);
    const float radius = Size(capsule->radius() * across);
    // Bullet's capsule height leaves out the two caps: height 2 with radius 0.5 leaves a cylinder
    // of 1. A height below two radii gives 0, which is a ball.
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

bool PhysicsWorld::Impl::BuildMesh(ShapeHolder& h, const std::shared_ptr<const TriangleMesh>& mesh, const Collider& c, Vector3 scale) {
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
    if (!Finite(v)) {
      Log("mesh collider " + where + ": a vertex is not finite");
      return false;
    }
  }
  const int count = static_cast<int>(mesh->vertices.size());
  // Bullet does not check indices itself; a bad one would read outside the vertex array.
  for (int i : mesh->indices) {
    if (i < 0 || i >= count) {
      Log("mesh collider " + where + ": index " + std::to_string(i) + " is out of range");
      return false;
    }
  }
  // No copy: the mesh is immutable and held here. Bullet's interface takes non-const pointers
  // but only reads through them.
  static_assert(sizeof(Vector3) == 3 * sizeof(btScalar) && std::is_same_v<btScalar, float>);
  // Each layer points at the one before without owning it: meshData into the mesh's arrays,
  // meshShape at meshData, the scaled shape at meshShape. The holder must keep them all for as
  // long as the shape is in use.
  h.mesh = mesh;
  h.meshData = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(mesh->indices.size() / 3), const_cast<int*>(mesh->indices.data()), static_cast<int>(3 * sizeof(int)),
      count, const_cast<btScalar*>(&mesh->vertices.front().x), static_cast<int>(sizeof(Vector3)));
  h.meshShape = std::make_unique<btBvhTriangleMeshShape>(h.meshData.get(), true);
  h.footprint = std::make_unique<MeshFootprint>(*mesh, scale);
  // The tree is built from unscaled vertices; other scales are applied by a wrapper around it.
  if (!(scale == Vector3::one())) {
    h.shape = std::make_unique<btScaledBvhTriangleMeshShape>(h.meshShape.get(), Bt(scale));
  }
  return true;
}

}  // namespace engine
