#pragma once
// A police car's roof light: children "RedLight" and "BlueLight" take turns every 0.5 s while
// the race runs; before the release and after the end they hold their last state.
#include "platform/engine/component.h"

class PoliceLight : public engine::Behaviour {
 public:
  // Starts the cycle with RedLight.
  void Start() override;
  // While the race runs: red on, blue off. BlueLight follows 0.5 s (scaled) later, either way.
  void RedLight();
  // While the race runs: red off, blue on. RedLight follows 0.5 s (scaled) later, either way.
  void BlueLight();

  ENGINE_METHODS(PoliceLight, engine::Behaviour, ENGINE_METHOD(RedLight), ENGINE_METHOD(BlueLight))
};
