#include "platform/ui/input_field.h"

#include <cstddef>
#include <utility>

namespace engine {
namespace {

// Byte length of the first limit code points of text (continuation bytes never start one).
std::size_t PrefixBytes(const std::string& text, int limit) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0u) == 0x80u) continue;
    if (count == limit) return i;
    ++count;
  }
  return text.size();
}

}  // namespace

void InputField::SetText(std::string text) {
  if (characterLimit > 0) text.resize(PrefixBytes(text, characterLimit));
  text_ = std::move(text);
}

bool InputField::EndEdit() {
  if (!focused_) return false;
  focused_ = false;
  onEndEdit.Invoke(*this, "onEndEdit", text_);
  return true;
}

void InputField::OnPointerClick(const PointerEvent&) {
  if (interactable) focused_ = true;
}

void InputField::OnDisable() { focused_ = false; }

}  // namespace engine
