#pragma once
// A signal light that never rests: children 0 and 1 take turns every 0.8 s from the start on.
#include "platform/engine/component.h"

class LightOnOff : public engine::Behaviour {
 public:
  // Starts the cycle with RedOn.
  void Start() override;
  // Child 0 on, child 1 off; BlueOn follows 0.8 s (scaled) later.
  void RedOn();
  // Child 0 off, child 1 on; RedOn follows 0.8 s (scaled) later.
  void BlueOn();

  ENGINE_METHODS(LightOnOff, engine::Behaviour, ENGINE_METHOD(RedOn), ENGINE_METHOD(BlueOn))
};
