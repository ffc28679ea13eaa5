#pragma once
// A UI toggle: a click flips isOn while it is interactable; onValueChanged carries the new state.
#include "platform/ui/pointer_handler.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Toggle : public PointerTarget, public IPointerHandler {
 public:
  bool interactable = true;
  UiEvent<bool> onValueChanged;

  // Off until set or clicked.
  bool isOn() const { return isOn_; }
  // Runs onValueChanged when the state changes.
  void SetIsOn(bool on);
  // The same without running onValueChanged (scene set-up).
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  void OnPointerClick(const PointerEvent& event) override;

 private:
  bool isOn_ = false;
};

}  // namespace engine
