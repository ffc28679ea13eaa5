#pragma once
// Bobs a logo up and down for as long as it lives, from 2 s after it starts.
#include "platform/engine/component.h"

class LogoEffect : public engine::Behaviour {
 public:
  // Schedules EffectIt 2 s (scaled) from now.
  void Start() override;
  // Moves the object between its world height now and y 0.5, 1.6 s each way, for ever.
  void EffectIt();

  ENGINE_METHODS(LogoEffect, engine::Behaviour, ENGINE_METHOD(EffectIt))
};
