/*
 * Grows a label with a delayed tween whenever it is enabled, and leaves hiding it to a separate
 * call that deactivates the object.
 */
#include "effects/unlock_text.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

void UnlockText::OnEnable() {
  Tween::ScaleTo(gameObject(), TweenArgs::Hash("x", 0.7f, "y", 0.7f, "z", 1.0f, "time", 0.3f, "delay", 0.3f,
                                               "islocal", true, "easetype", "easeOutExpo"));
}

void UnlockText::FalseThis() { gameObject().SetActive(false); }
