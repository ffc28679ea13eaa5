/*
 * Counts Down and Up calls and turns the sprite white between them, then back to the colour saved
 * in Awake; without a sprite only the counts change.
 */
#include "app/qa_probe.h"

#include "platform/engine/game_object.h"
#include "platform/ui/sprite.h"

namespace app {

void QaProbe::Awake() {
  if (const auto* sprite = GetComponent<engine::Sprite>()) color_ = sprite->color;
}

void QaProbe::Down() {
  ++downs;
  Tint(true);
}

void QaProbe::Up() {
  ++ups;
  Tint(false);
}

void QaProbe::Tint(bool pressed) {
  if (auto* sprite = GetComponent<engine::Sprite>()) sprite->color = pressed ? engine::Color::white() : color_;
}

}  // namespace app
