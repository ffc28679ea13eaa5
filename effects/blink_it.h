#pragma once
// Blinks its text label red and white, one second each, from each enabling on.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class BlinkIt : public engine::Behaviour {
 public:
  // Starts the blinking afresh (StartBlinking).
  void OnEnable() override;
  // Turns the label red; White follows 1 s (scaled) later.
  void StartBlinking();
  // Turns the label white; StartBlinking follows 1 s (scaled) later.
  void White();

  ENGINE_METHODS(BlinkIt, engine::Behaviour, ENGINE_METHOD(StartBlinking), ENGINE_METHOD(White))

 private:
  void Paint(const engine::Color& colour);
};
