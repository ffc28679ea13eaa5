#pragma once
// The music switch of the settings pop-up: starts and stops the background music.
#include "core/setting_switch.h"

class MusicSetting : public SettingSwitch {
 public:
  // Bound to the pop-up's buttons: 0 turns the music off, anything else on. Clicks first
  // when the sound switch is on.
  void MusicOnOff(int x);

  ENGINE_METHODS(MusicSetting, SettingSwitch, ENGINE_METHOD(MusicOnOff))

 protected:
  bool& Switch() const override;
  const char* Key() const override;
};
