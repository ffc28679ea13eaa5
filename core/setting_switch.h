#pragma once
// What the three switches of the settings pop-up share: a pair of buttons of which only the
// one that changes the switch is shown, and the switch saved on every change.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class SettingSwitch : public engine::Behaviour {
 public:
  // Set by the scene; either may be missing.
  engine::Ref<engine::GameObject> buttonOn;   // shown while the switch is off
  engine::Ref<engine::GameObject> buttonOff;  // shown while the switch is on

  // Shows the pair for the switch's current value (the pop-up has just opened).
  void OnEnable() override;

 protected:
  // The game setting this switch mirrors; lives for the process.
  virtual bool& Switch() const = 0;
  // The saved key of that setting.
  virtual const char* Key() const = 0;

  // Sets the switch, shows the matching pair and saves 1 or 0 under its key.
  void Set(bool on);
  void Show(bool on);
};
