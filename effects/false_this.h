#pragma once
// Hides its object 8 s (scaled) after it starts.
#include "platform/engine/component.h"

class FalseThis : public engine::Behaviour {
 public:
  // Schedules False 8 s from now.
  void Start() override;
  // Deactivates this object.
  void False();

  ENGINE_METHODS(FalseThis, engine::Behaviour, ENGINE_METHOD(False))
};
