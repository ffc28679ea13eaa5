/*
 * Stores local poses in a tree and derives world values when they are asked for. Setters end in
 * MarkDirty, and the matrix is rebuilt at the next read, while rotation and scale are multiplied
 * up the parent chain on each call. World setters convert into the parent's space and then use the
 * local setters. A link is held at both ends, in parent_ and in the parent's children_, so the two
 * must change together.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {
namespace {
// One counter for all transforms: a change anywhere up the chain (or a new chain) shows as a
// newer stamp than any the transform carried before.
unsigned long long g_poseStamp = 0;
}  // namespace

void Transform::MarkDirty() {
  // Stamped before the early return, so a second change with no read in between still raises
  // version(). Descendants skipped by that return keep older stamps, which version() makes up for
  // by looking at the ancestors.
  version_ = ++g_poseStamp;
  if (dirty_) return;  // a dirty node's subtree is dirty already
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The recursion brings the ancestors up to date first, so a node never turns clean below a
    // dirty one. MarkDirty's early return depends on that.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

// Takes the newest stamp on the chain: with 5 here and 7 on the parent the result is 7. As stamps
// come from one counter, the next change to either gives a number above both.
unsigned long long Transform::version() const {
  unsigned long long v = version_;
  for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->version_);
  return v;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  // Column 3 is the translation, which is where the local origin lands in the world.
  return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  // Each ancestor goes on the left, giving grandparent * parent * local. Working from the
  // quaternions keeps scale out of the result.
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
  return s;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  // Solves parent * local = q for local, hence the inverse on the left.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  // A Self delta is rotated but not scaled, so its length stays in world units even under a scaled
  // parent.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // A turn on the right acts about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  Vector3 direction = worldPosition - position();
  // Compares a squared length, so targets within about 1e-6 units give no usable direction and the
  // rotation stays as it is.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  GameObject& self = gameObject();
  if (parent) {
    if (parent->gameObject().destroyed()) {
      Log("cannot parent " + self.path() + " under a destroyed object");
      return;
    }
    if (parent == this || parent->IsChildOf(*this)) {
      Log("cannot parent " + self.path() + " under itself or its own child");
      return;
    }
  }
  // The world pose and the scene are read while the old chain is still in place, because Unlink
  // cuts what they are derived from.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  const int scene = self.sceneHandle();

  Unlink();
  parent_ = parent;
  // A move from one parent to another raises this twice, since Unlink counts its own cut.
  ++GameObject::hierarchyChanges_;
  if (parent_) parent_->children_.push_back(this);
  if (!parent_) self.scene_ = scene;  // a new root stays in the scene it was in
  MarkDirty();
  dirty_ = true;

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the parent's
    // scale is 0 the world value is kept, which avoids a division by zero.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)});
  }

  const bool wasActive = self.activeInHierarchy();
  // A root has no parent to switch it off, so it counts as under an active one. The engine is told
  // only if the object's own state flipped.
  self.UpdateActiveInHierarchy(parent_ ? parent_->gameObject().activeInHierarchy() : true);
  if (wasActive != self.activeInHierarchy() && !self.destroyed()) {
    Engine& engine = Engine::Current();
    if (!self.activeInHierarchy()) engine.StopRoutinesInInactive(self);
    engine.RefreshTree(self);
  }
}

// Cuts both ends of the link and keeps the order of the remaining siblings. It does not mark the
// pose dirty; SetParent does that once the new parent is set.
void Transform::Unlink() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  ++GameObject::hierarchyChanges_;
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    throw std::out_of_range("child " + std::to_string(index) + " of " + gameObject().path() + " (it has " +
                            std::to_string(childCount()) + ")");
  }
  return *children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Takes the first live child that matches each step and never backtracks: if two children are
// named "a" and only the second has a "b", "a/b" gives null. An empty path gives this transform
// itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (!child->gameObject().destroyed() && child->gameObject().name() == step) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform& Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform&>(*t);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace engine
