/*
 * Ties the shared switch to GameSettings::vibration and its key.
 */
#include "core/vibration_setting.h"

#include "core/bg_sound_controller.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "platform/device/device.h"

void VibrationSetting::VibrationOnOff(int x) {
  PlayClickIfSoundOn();
  const bool on = x != 0;
  // Tests the new value, since the setting holds the old one until Set runs.
  if (on) engine::Device::Vibrate();
  Set(on);
}

bool& VibrationSetting::Switch() const { return GameSettings::vibration; }

const char* VibrationSetting::Key() const { return keys::kVibration; }
