/*
 * Waits once, then hands the motion to a ping-pong tween that needs no further calls from here.
 */
#include "effects/logo_effect.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

void LogoEffect::Start() { Invoke("EffectIt", 2.0f); }

void LogoEffect::EffectIt() {
  Tween::MoveTo(gameObject(),
                TweenArgs::Hash("y", 0.5f, "time", 1.6f, "easetype", "easeOutBack", "loopType", "pingPong"));
}
