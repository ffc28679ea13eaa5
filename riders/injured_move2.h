#pragma once
// Someone shuffling away the other way: when it starts, walks to local z -2.9 at speed.
#include "platform/engine/component.h"

class InjuredMove2 : public engine::Behaviour {
 public:
  static constexpr float kTargetZ = -2.9f;  // local units

  float speed = 0;  // units per second, set by the scene

  void Start() override;
};
