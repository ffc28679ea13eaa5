#include "effects/blink_it.h"

#include "platform/engine/game_object.h"
#include "platform/ui/text_label.h"

using namespace engine;

void BlinkIt::OnEnable() {
  // The chain of delayed calls runs on while disabled: one more on each enabling would make
  // the label flicker out of step.
  CancelInvoke();
  StartBlinking();
}

void BlinkIt::StartBlinking() {
  Paint(Color::red());
  Invoke("White", 1.0f);
}

void BlinkIt::White() {
  Paint(Color::white());
  Invoke("StartBlinking", 1.0f);
}

void BlinkIt::Paint(const Color& colour) {
  if (TextLabel* label = GetComponent<TextLabel>()) label->color = colour;
}
