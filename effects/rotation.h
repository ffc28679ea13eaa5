#pragma once
// Spins a prop about z at 20°/s for a very long time (to world z -15000°), after a 5° nudge.
#include "platform/engine/component.h"

class Rotation : public engine::Behaviour {
 public:
  // Turns the object by 5° about its own z axis at once, then starts the spin.
  void Start() override;
};
