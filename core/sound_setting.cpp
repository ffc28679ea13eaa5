/*
 * Ties the shared switch to GameSettings::sound and its key; any nonzero x means on.
 */
#include "core/sound_setting.h"

#include "core/game_settings.h"
#include "core/saved_keys.h"

void SoundSetting::SoundOnOff(int x) { Set(x != 0); }

bool& SoundSetting::Switch() const { return GameSettings::sound; }

const char* SoundSetting::Key() const { return keys::kSound; }
