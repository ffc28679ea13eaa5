#pragma once
// The player's choices and switches, handed from the menus to the race. Process-wide; not
// saved as a block (the switches are mirrored to their keys by the settings pop-up).
#include "core/enviornments.h"
#include "core/race_modes.h"

class GameSettings {
 public:
  GameSettings() = delete;

  // On before the store is read, so that anything playing sound before then plays it.
  static inline bool music = true;
  static inline bool sound = true;
  static inline bool vibration = true;
  static inline Enviornments enviornmentSelected = Enviornments::Desert;
  static inline RaceModes raceMode = RaceModes::Normal;
  // 1 to 10 when a race is chosen; 0 is no playable level.
  static inline int levelIndex = 0;
  static inline int bikerDress = 0;
  static inline int BikeSelected = 0;
  static inline float HandelingValue = 0;
  static inline float SpeedValue = 0;
  static inline float PowerValue = 0;
  static inline bool GamePaused = false;

  // Back to the initial values, the saved switches not yet loaded. Tests only: a running game
  // never resets these.
  static void ResetForTests();
};
