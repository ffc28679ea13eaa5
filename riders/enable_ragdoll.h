#pragma once
// Keeps a rider's ragdoll live from the start, holds the left-foot goal of the BikeAnimation on
// the same object at its target, and drops the rider off its bike once bndaDown is set.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

class EnableRagdoll : public engine::Behaviour {
 public:
  bool bndaDown = false;                  // drop the rider: set by the scene or an animation
  engine::Ref<engine::Transform> player;  // this object, taken when it starts

  void Start() override;
  void Update() override;
  // true turns the ragdoll on, trigger colliders included.
  void DisableRagdoll(bool active);

  ENGINE_METHODS(EnableRagdoll, engine::Behaviour, ENGINE_METHOD(DisableRagdoll))

 private:
  void HoldLeftFoot();
};
