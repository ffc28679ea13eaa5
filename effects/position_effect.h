#pragma once
// Grows an object to full size once, then pulses it in x and y for as long as it lives.
#include "platform/engine/component.h"

class PositionEffect : public engine::Behaviour {
 public:
  // Scales the object to 1 over 3 s; ScaleEffect follows.
  void Start() override;
  // Tween completion: pulses x and y between their value now and 1.09, 1 s each way, for ever.
  void ScaleEffect();

  ENGINE_METHODS(PositionEffect, engine::Behaviour, ENGINE_METHOD(ScaleEffect))
};
