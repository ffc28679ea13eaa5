#pragma once
// A UI text field: a click focuses it while it is interactable; EndEdit unfocuses it and runs
// onEndEdit with the text. Typing into it is the window layer's (through SetText).
#include <string>

#include "platform/ui/pointer_handler.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_event.h"

namespace engine {

class InputField : public PointerTarget, public IPointerHandler {
 public:
  int characterLimit = 0;  // characters (UTF-8 code points); 0 or less: no limit
  bool interactable = true;
  UiEvent<std::string> onEndEdit;

  // UTF-8; valid until the next SetText.
  const std::string& text() const { return text_; }
  // Keeps at most characterLimit characters of text.
  void SetText(std::string text);
  // Focused by a click, unfocused by EndEdit or when the field is disabled.
  bool isFocused() const { return focused_; }
  // Ends editing: runs onEndEdit with the text if the field was focused. Returns whether it did.
  bool EndEdit();

  void OnPointerClick(const PointerEvent& event) override;
  void OnDisable() override;

 private:
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
