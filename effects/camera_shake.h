#pragma once
// Nods its camera once when it starts: 5° about x over 0.2 s, then back over 0.2 s.
#include "platform/engine/component.h"

class CameraShake : public engine::Behaviour {
 public:
  // Turns the world x angle to its value now + 5° (linear, 0.2 s); ShakeIt follows the tween.
  void Start() override;
  // Tween completion: turns the world x angle to its value now - 5° over 0.2 s. No repeat.
  void ShakeIt();

  ENGINE_METHODS(CameraShake, engine::Behaviour, ENGINE_METHOD(ShakeIt))

 private:
  void NodBy(float degrees, const char* then);
};
