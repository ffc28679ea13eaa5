#pragma once
// Circles mainTarget: each frame it moves along its own x axis, then faces the target.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

class Look_At : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> mainTarget;  // set by the scene
  float speed = 3.0f;  // world units per second along its local x (circles the target)
  int i = 0;           // kept for the scenes that set it; nothing reads it

  // One step of frame time; without mainTarget it moves but does not turn.
  void Update() override;
};
