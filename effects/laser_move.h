#pragma once
// A laser beam that stretches along its local x to 7.45 over 2 s, holds 1 s, shrinks to nothing
// over 2 s, holds 1 s, and so on for ever.
#include "platform/engine/component.h"

class LaserMove : public engine::Behaviour {
 public:
  // Starts the cycle with ScaleUp.
  void Start() override;
  // Scales x to 7.45 over 2 s; ScaleDown follows 3 s (scaled) later.
  void ScaleUp();
  // Scales x to 0 over 2 s; ScaleUp follows 3 s (scaled) later.
  void ScaleDown();

  ENGINE_METHODS(LaserMove, engine::Behaviour, ENGINE_METHOD(ScaleUp), ENGINE_METHOD(ScaleDown))

 private:
  void ScaleX(float x, const char* then);
};
