#pragma once
// The sound switch of the settings pop-up: clicks, horns and every other effect.
#include "core/setting_switch.h"

class SoundSetting : public SettingSwitch {
 public:
  // Bound to the pop-up's buttons: 0 turns sound off, anything else on. Never clicks.
  void SoundOnOff(int x);

  ENGINE_METHODS(SoundSetting, SettingSwitch, ENGINE_METHOD(SoundOnOff))

 protected:
  bool& Switch() const override;
  const char* Key() const override;
};
