/*
 * Copies a button's interactable flag into its sprite's alpha each frame, doing nothing when
 * either component is absent.
 */
#include "scenes/menus/interactable_tint.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"

void InteractableTint::Update() {
  const auto* button = GetComponent<engine::Button>();
  auto* face = GetComponent<engine::Sprite>();
  if (button && face) face->color.a = button->interactable ? 1.0f : dimmedAlpha;
}
