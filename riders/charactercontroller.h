#pragma once
// A keyboard-driven test character: arrows or WASD turn it and walk it along its forward
// direction, inside a 100 × 100 square round the origin.
#include "platform/engine/component.h"

class charactercontroller : public engine::Behaviour {
 public:
  static constexpr float kTurnPerVelocity = 4.0f;  // degrees per second per unit of itsVelocity
  static constexpr float kBound = 50.0f;           // |x| and |z| limit, world units

  float itsVelocity = 30;  // units per second

  void Update() override;
};
