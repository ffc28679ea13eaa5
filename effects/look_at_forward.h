#pragma once
// Closes in on mainTarget: each frame it moves along its own z axis, then faces the target.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

class Look_AtForward : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> mainTarget;  // set by the scene
  float speed = 3.0f;  // world units per second along its local z (closes in on the target)

  // One step of frame time; without mainTarget it moves but does not turn.
  void Update() override;
};
