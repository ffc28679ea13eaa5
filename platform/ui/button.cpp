/*
 * Puts delivered pointer clicks and direct calls to Click through one interactable-and-active
 * check.
 */
#include "platform/ui/button.h"

namespace engine {

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke(*this, "onClick");
  return true;
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
