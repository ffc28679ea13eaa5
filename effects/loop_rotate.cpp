/*
 * Starts two linear rotation tweens on the same object in one call and keeps no state of its own.
 */
#include "effects/loop_rotate.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

void LoopRotate::Start() {
  Tween::RotateTo(gameObject(), TweenArgs::Hash("z", -180.0f, "time", 5.0f, "easeType", "linear"));
  Tween::RotateTo(gameObject(), TweenArgs::Hash("x", -1080.0f, "time", 5.0f, "easeType", "linear"));
}
