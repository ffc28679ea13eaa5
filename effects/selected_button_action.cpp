/*
 * Resolves the outline reference on each call and switches its object on.
 */
#include "effects/selected_button_action.h"

void SelectedButtonAction::ShowSelectedOutline() {
  if (engine::GameObject* outline = outlineObject.get()) outline->SetActive(true);
}
