/*
 * Copies a saved integer into a text label once, at start, so later changes to the key are not
 * followed.
 */
#include "levels/assign_current_level.h"

#include <string>

#include "core/saved_keys.h"
#include "platform/engine/game_object.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text_label.h"

using namespace engine;

void AssignCurrentLevel::Start() {
  if (auto* label = GetComponent<TextLabel>()) label->text = std::to_string(PlayerPrefs::GetInt(keys::kLevelConditions));
}
