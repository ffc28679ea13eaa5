/*
 * Copies the three saved switches into GameSettings on the first Awake of the process. The static
 * flag makes each later Awake return at once.
 */
#include "core/set_settings_of_game.h"

#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "platform/store/player_prefs.h"

using namespace engine;

namespace {

// Storing the default means the key exists from then on.
bool LoadSwitch(const char* key) {
  if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetInt(key) != 0;
  PlayerPrefs::SetInt(key, 1);
  return true;
}

}  // namespace

void SetSettingsOfGame::Awake() {
  if (setteled) return;
  setteled = true;
  GameSettings::music = LoadSwitch(keys::kMusic);
  GameSettings::sound = LoadSwitch(keys::kSound);
  GameSettings::vibration = LoadSwitch(keys::kVibration);
}
