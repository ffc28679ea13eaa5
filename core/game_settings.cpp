#include "core/game_settings.h"

#include "core/set_settings_of_game.h"

void GameSettings::ResetForTests() {
  music = sound = vibration = true;
  SetSettingsOfGame::setteled = false;  // the switches are read again from the next store
  enviornmentSelected = Enviornments::Desert;
  raceMode = RaceModes::Normal;
  levelIndex = bikerDress = BikeSelected = 0;
  HandelingValue = SpeedValue = PowerValue = 0;
  GamePaused = false;
}
