#pragma once
// A UI button: a click on its box (a press and a release on it) runs onClick while it is
// interactable. A button that is not interactable still holds the pointer (nothing behind it
// is hit) but does nothing.
#include "platform/ui/pointer_handler.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button : public PointerTarget, public IPointerHandler {
 public:
  bool interactable = true;
  UiEvent<> onClick;

  // Runs onClick as a click would: only while interactable, enabled and active. Returns whether it ran.
  bool Click();

  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
