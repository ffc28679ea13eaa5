/*
 * Records the chosen mode twice, as a number in the game manager and as the static race mode,
 * before the next screen is requested.
 */
#include "levels/mode_selection.h"

#include "core/bg_sound_controller.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/scene_names.h"
#include "levels/screen_objects.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"

using namespace engine;

void ModeSelection::BtnMode(int num) {
  GameManager& manager = GameManager::Instance();
  PlayClickIfSoundOn();
  manager.mode = static_cast<float>(num);
  if (num == 1) GameSettings::raceMode = RaceModes::Normal;
  if (num == 2) GameSettings::raceMode = RaceModes::Rage;
  // Buttons count from 1 and entries from 0, so num 2 frames entry 1; a num of 0 or less gives -1,
  // which hides every frame.
  screen_objects::ShowOnly(outlines, num >= 1 ? num - 1 : -1);
  screen_objects::SetActive(blocker, true);
  BtnSelect();
}

void ModeSelection::BtnSelect() { SceneManager::LoadScene(scene_names::kEnviornmentSelect); }

void ModeSelection::BtnBack() {
  PlayClickIfSoundOn();
  SceneManager::LoadScene(scene_names::kMainMenu);
}

void ModeSelection::Update() {
  // The press, not the hold: a key still held when the menu opens must not act there too.
  if (Input::GetKeyDown(KeyCode::Escape)) BtnBack();
}
