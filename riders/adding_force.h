#pragma once
// A loose object launched as the race starts: when it starts, its rigid body gets a push and a
// spin along world +z, scaled by the length of that frame.
#include "platform/engine/component.h"

class AddingForce : public engine::Behaviour {
 public:
  static constexpr float kPush = 5000000.0f;  // newtons per second of frame time

  // Force and torque (0, 0, 1) × frame time × kPush, continuous mode, world axes.
  void Start() override;
};
