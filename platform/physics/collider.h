#pragma once
// Base of every collider. A collider belongs to the nearest enabled Rigidbody on its object or
// its parents (part of that body's compound), or is static. It is in the physics world while
// it is enabled and its object is active; leaving the world (disable, deactivate, destroy)
// is immediate and sends no further trigger or collision events, not even an exit.
//
// Events, handed out after each physics step (never inside the simulation):
// - A pair of colliders makes events when at least one is a trigger and at least one belongs
//   to a body (static meets static never does), or, for OnCollisionEnter, when both are solid
//   and at least one belongs to a dynamic body.
// - Trigger pairs: OnTriggerEnter on the step they first overlap, OnTriggerStay on every step
//   they overlap (the first included), OnTriggerExit on the step they part.
// - Each event goes to the enabled behaviours of both colliders' objects and of their bodies'
//   objects (once per behaviour for each side), with the other side's collider.
// - Colliders of one body never meet each other.
#include "platform/engine/bounds.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
 public:
  // A trigger reports overlaps (enter, stay each step, exit) and is never solid.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // The body this collider moves with, or null when static; valid for the current frame.
  Rigidbody* attachedRigidbody() const;
  // World bounds (metres) as the physics world holds them (zero size while out of the world).
  Bounds bounds() const;
  // Whether the collider is in the physics world now.
  bool inWorld() const { return slot_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Shape parameters changed: the world rebuilds the shape before its next use.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  int slot_ = -1;  // the world's entry, -1 while out of the world
};

}  // namespace engine
