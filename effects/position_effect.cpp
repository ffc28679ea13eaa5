/*
 * Chains two scale tweens: the first names ScaleEffect as its completion, and that starts an
 * endless ping-pong.
 */
#include "effects/position_effect.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

void PositionEffect::Start() {
  Tween::ScaleTo(gameObject(), TweenArgs::Hash("x", 1.0f, "y", 1.0f, "z", 1.0f, "time", 3.0f, "easetype",
                                               "easeOutBack", "oncomplete", "ScaleEffect", "oncompletetarget",
                                               &gameObject()));
}

void PositionEffect::ScaleEffect() {
  // Leaves z out, so it stays at 1; x and y start where the first tween ended, so the pulse runs
  // between 1 and 1.09.
  Tween::ScaleTo(gameObject(), TweenArgs::Hash("x", 1.09f, "y", 1.09f, "time", 1.0f, "easetype", "easeOutBack",
                                               "loopType", "pingPong"));
}
