/*
 * Clicks and code share one setter, which stores the new state before announcing it.
 */
#include "platform/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(*this, "onValueChanged", isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable) SetIsOn(!isOn_);
}

}  // namespace engine
