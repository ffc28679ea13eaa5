/*
 * Ties a label's scale to its visibility: enabling starts a delayed tween that grows it, and
 * disabling resets it for the next run.
 */
#include "effects/ui_text.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

void UIText::OnEnable() {
  Tween::ScaleTo(gameObject(), TweenArgs::Hash("x", 0.7f, "y", 0.7f, "z", 0.7f, "time", 0.2f, "delay", 0.3f,
                                               "islocal", true, "easetype", "easeOutExpo"));
}

void UIText::OnDisable() { transform().SetLocalScale(Vector3::zero()); }
