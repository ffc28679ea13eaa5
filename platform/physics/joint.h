#pragma once
// Base of the joints: it ties the Rigidbody on its own object to connectedBody (or to the world
// when that is null). The connected side's anchor is taken from the bodies' poses when the joint
// is first made and kept from then on.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Rigidbody;

class Joint : public Behaviour {
 public:
  Ref<Rigidbody> connectedBody() const { return connectedBody_; }
  void SetConnectedBody(Rigidbody* body);
  // Pivot in the object's local space, metres.
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(Vector3 local);
  // Main axis in the object's local space (the hinge axis, or the twist axis).
  Vector3 axis() const { return axis_; }
  void SetAxis(Vector3 local);
  // Whether the two bodies still collide with each other (default: no).
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);
  // Whether the joint holds its bodies now.
  bool inWorld() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Limits or axes changed: the world remakes the joint before the next step.
  void Changed();

 private:
  friend class PhysicsWorld;
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_;
  Vector3 axis_ = Vector3::right();
  bool enableCollision_ = false;
  // The connected side's frame in that body's (or the world's) space, fixed at first creation.
  bool connectedFrameSet_ = false;
  Vector3 connectedAnchor_;
  Quaternion connectedRotation_;
  int slot_ = -1;
};

}  // namespace engine
