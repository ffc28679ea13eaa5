#pragma once
// The vibration switch of the settings pop-up.
#include "core/setting_switch.h"

class VibrationSetting : public SettingSwitch {
 public:
  // Bound to the pop-up's buttons: 0 turns vibration off, anything else on (and vibrates once
  // so the player feels it). Clicks first when the sound switch is on.
  void VibrationOnOff(int x);

  ENGINE_METHODS(VibrationSetting, SettingSwitch, ENGINE_METHOD(VibrationOnOff))

 protected:
  bool& Switch() const override;
  const char* Key() const override;
};
