/*
 * Keeps a setting, its visible button and its saved value in step. Subclasses supply the setting
 * and the key, and Set updates all three.
 */
#include "core/setting_switch.h"

#include "platform/store/player_prefs.h"

using namespace engine;

void SettingSwitch::OnEnable() { Show(Switch()); }

void SettingSwitch::Set(bool on) {
  Switch() = on;
  Show(on);
  PlayerPrefs::SetInt(Key(), on ? 1 : 0);
}

void SettingSwitch::Show(bool on) {
  if (GameObject* turnOn = buttonOn.get()) turnOn->SetActive(!on);
  if (GameObject* turnOff = buttonOff.get()) turnOff->SetActive(on);
}
