#include "core/music_setting.h"

#include "core/bg_sound_controller.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"

void MusicSetting::MusicOnOff(int x) {
  PlayClickIfSoundOn();
  const bool on = x != 0;
  Set(on);
  // A scene run on its own may have no background audio: the switch still saves.
  if (BgSoundController* audio = BgSoundController::Instance()) {
    if (on) {
      audio->PlayBGMusic();
    } else {
      audio->StopBGMusic();
    }
  }
}

bool& MusicSetting::Switch() const { return GameSettings::music; }

const char* MusicSetting::Key() const { return keys::kMusic; }
