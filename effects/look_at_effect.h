#pragma once
// Circles mainTarget at the scene's speed: each frame it moves along its own x axis, then faces
// the target.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

class Look_AtEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> mainTarget;  // set by the scene
  float rightSpeed = 0;  // world units per second along its local x; set by the scene
  float backSpeed = 0;   // kept for the scenes that set it; nothing reads it
  int i = 0;             // kept for the scenes that set it; nothing reads it

  // One step of frame time; without mainTarget it moves but does not turn.
  void Update() override;
};
