#pragma once
// Position, rotation and scale of an object in its parent's space, and the hierarchy.
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  // World-space values, derived from the parents.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  // World scale, exact when no rotated parent is scaled unevenly.
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  // Turns by Euler angles in degrees, about the local axes (Self) or the world axes.
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

  // Hierarchy. Children are ordered; a destroyed child stays listed until the end of the frame.
  Transform* parent() const { return parent_; }
  // Null makes it a root. worldPositionStays keeps the world pose, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for a bad index.
  Transform& GetChild(int index) const;
  int GetSiblingIndex() const;
  // Walks children by name along "a/b/c", inactive ones included; null when a step is missing.
  Transform* Find(std::string_view path) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform& root() const;
  bool IsChildOf(const Transform& ancestor) const;

  // Grows whenever this world pose changes (physics uses it to notice teleports).
  unsigned long long version() const;

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void Unlink();

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;       // the hierarchy only; owners are the engine's object list
  std::vector<Transform*> children_;  // idem
  mutable Matrix4x4 world_;
  mutable bool dirty_ = true;
  mutable unsigned long long version_ = 0;
};

}  // namespace engine
