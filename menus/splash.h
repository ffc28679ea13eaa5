#pragma once
// The splash: 3 s of real time after it starts, the time scale goes back to 1. It does not load
// the menu; the ad manager does that.
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

class Splash : public engine::Behaviour {
 public:
  // Runs StayForSplash.
  void Start() override;
  // Waits 3 real seconds, then sets the time scale to 1.
  engine::Routine StayForSplash();
};
