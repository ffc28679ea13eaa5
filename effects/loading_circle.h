#pragma once
// A loading spinner: turns about z to multiplier × 1080° at 5°/s, and starts over, for ever.
#include <cstdint>

#include "platform/engine/component.h"

class LoadingCircle : public engine::Behaviour {
 public:
  // Scales the target angle; the scene sets it (0 leaves the spinner still).
  std::int32_t multiplier = 0;

  // Starts the spin (RotateIt).
  void Start() override;
  // (Re)starts the spin from the object's local angles now; it replaces a running one.
  void RotateIt();

  ENGINE_METHODS(LoadingCircle, engine::Behaviour, ENGINE_METHOD(RotateIt))
};
