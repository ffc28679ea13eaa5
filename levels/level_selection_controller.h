#pragma once
// The level screen ("3_LevelsSelection"): a tap on an unlocked level button sets the level,
// covers the screen with a loading panel and, 4 s of game time later, loads the race scene of the
// chosen race mode and environment.
#include <vector>

#include "core/enviornments.h"
#include "core/race_modes.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class LevelSelectionController : public engine::Behaviour {
 public:
  // --- set by the scene ---
  engine::Ref<engine::GameObject> selectedLevel;  // held for the scene
  engine::Ref<engine::GameObject> selectButton;   // held for the scene
  engine::Ref<engine::GameObject> loading;        // the loading panel with no network
  engine::Ref<engine::GameObject> loadingAd;      // the loading panel with a network
  std::vector<engine::Ref<engine::GameObject>> selectedSprites;  // every level button's selection frame
  engine::Ref<engine::AudioSource> clickSound;   // the level buttons' tap

  // A level button; go is the button's own object, carrying a LevelDetails (without one, nothing
  // happens). Sets GameSettings::levelIndex to its levelIndex + 1, frames it, hides the banner
  // and starts the game.
  void SelectLevel(engine::GameObject* go);
  // Hides every selection frame.
  void DisableSelected();
  // Shows the loading panel that fits the network and starts AdCall and LoadLevel.
  void StartGameLevel();
  // Clicks and loads "2_EnviornmentSelectScene".
  void BackBtn();
  // Waits 4 s of game time, hides the medium rectangle and loads the race scene (none for an
  // environment outside the three).
  engine::Routine LoadLevel();
  // Waits 2 s of game time; nothing more.
  engine::Routine AdCall();

  // The race scene's name for a race mode and environment, or null for a value outside them.
  // The pointer lives for the process.
  static const char* RaceScene(RaceModes mode, Enviornments environment);

  // Hides every selection frame.
  void Awake() override;

  ENGINE_METHODS(LevelSelectionController, engine::Behaviour, ENGINE_METHOD(SelectLevel),
                 ENGINE_METHOD(DisableSelected), ENGINE_METHOD(StartGameLevel), ENGINE_METHOD(BackBtn))
};
