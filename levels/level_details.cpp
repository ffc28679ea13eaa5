/*
 * Decides whether one level button can be pressed by looking up the saved result of the level
 * before it. The check runs on every enabling, so switching the object off and on refreshes it
 * after the environment changes.
 */
#include "levels/level_details.h"

#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "levels/screen_objects.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"

using namespace engine;

bool LevelDetails::Unlocked() const {
  // The first level has no level before it, so no key is read.
  if (levelIndex == 0) return true;
  // Button n's key names level n - 1, the level that has to be won first.
  const std::string key = keys::LevelCompletion(GameSettings::raceMode, GameSettings::enviornmentSelected, levelIndex);
  return PlayerPrefs::GetInt(key) != 0;
}

void LevelDetails::SelectedButton() { screen_objects::SetActive(selectionImage, true); }

void LevelDetails::OnEnable() {
  screen_objects::SetActive(selectionImage, false);
  const bool locked = !Unlocked();
  screen_objects::SetActive(lockSprite, locked);
  if (Button* button = GetComponent<Button>()) button->interactable = !locked;
}
