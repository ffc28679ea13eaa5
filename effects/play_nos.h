#pragma once
// Plays the particle system on its object 2 s after it starts and every 4 s after that.
#include "platform/engine/component.h"

class PlayNos : public engine::Behaviour {
 public:
  // Schedules Play 2 s from now, then every 4 s (scaled).
  void Start() override;
  // Starts the object's particle system emitting; nothing without one.
  void Play();

  ENGINE_METHODS(PlayNos, engine::Behaviour, ENGINE_METHOD(Play))
};
