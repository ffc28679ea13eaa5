#pragma once
// Turns a handlebar 25° towards the steering button held: "Right" or "Left" under
// "ControllerButtons". Right wins when both are held.
#include "platform/engine/component.h"

class HandleRotate : public engine::Behaviour {
 public:
  // Sets the local rotation each frame: (0, 25°, 0) for right, (0, -25°, 0) for left, else
  // straight. Hidden controls (no active "ControllerButtons") count as nothing held.
  void Update() override;
};
