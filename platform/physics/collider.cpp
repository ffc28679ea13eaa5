/*
 * Keeps the physics world informed about colliders: enabling enters one, disabling takes it out,
 * and a setter that stores a new value reports it through ShapeChanged. The float and vector
 * setters ignore non-finite and unchanged input, so the world is not notified for nothing.
 * Entering uses PhysicsWorld::Get, while the other calls use Find and accept null, so shapes can
 * be set up without a world.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace engine {
namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Collider::OnEnable() { PhysicsWorld::Get().Enter(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Leave(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->ShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object. A disabled body does not end it: the collider
  // then belongs to an enabled body further up, if there is one.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world ? world->ColliderBounds(*this) : Bounds{};
}

void BoxCollider::SetCenter(Vector3 local) {
  if (!Finite(local) || local == center_) return;
  center_ = local;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 local) {
  if (!Finite(local) || local == size_) return;
  // Negative lengths are stored with their sign, so size() returns them unchanged.
  size_ = local;
  ShapeChanged();
}

void SphereCollider::SetCenter(Vector3 local) {
  if (!Finite(local) || local == center_) return;
  center_ = local;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetCenter(Vector3 local) {
  if (!Finite(local) || local == center_) return;
  center_ = local;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!std::isfinite(height) || height == height_) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Brought into range before the comparison, so passing 7 to a capsule already along kY reports
  // no change.
  const int d = axis >= 0 && axis <= 2 ? axis : kY;
  if (d == direction_) return;
  direction_ = d;
  ShapeChanged();
}

// There is no equality check: handing over the same pointer again still reports a change, and null
// is stored like any other value.
void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = std::move(vertices);
  mesh->indices = std::move(indices);
  // The mesh is filled while still mutable, then converted to a pointer to const, which also
  // selects the other overload.
  SetMesh(std::shared_ptr<const TriangleMesh>(std::move(mesh)));
}

}  // namespace engine
