#pragma once
// Loads the music, sound and vibration switches from the store, once per run of the app.
#include "platform/engine/component.h"

class SetSettingsOfGame : public engine::Behaviour {
 public:
  // The switches were loaded in this run; later copies leave the game settings alone.
  static inline bool setteled = false;

  // An absent key is saved as 1 and reads on; a stored one is on unless it holds 0.
  void Awake() override;
};
