#pragma once
// Someone shuffling away: when it starts, walks along its local z to multiplier × 3.5 at speed.
#include <cstdint>

#include "platform/engine/component.h"

class InjuredMove : public engine::Behaviour {
 public:
  static constexpr float kDistance = 3.5f;  // local units, times multiplier

  float speed = 0;              // units per second, set by the scene
  std::int32_t multiplier = 1;  // which way and how many times the distance

  void Start() override;
};
