/*
 * Repeats the initial values from the declarations, so a change to a default there must be made
 * here too.
 */
#include "core/game_settings.h"

void GameSettings::ResetForTests() {
  music = sound = vibration = true;
  enviornmentSelected = Enviornments::Desert;
  raceMode = RaceModes::Normal;
  levelIndex = bikerDress = BikeSelected = 0;
  HandelingValue = SpeedValue = PowerValue = 0;
  GamePaused = false;
}
