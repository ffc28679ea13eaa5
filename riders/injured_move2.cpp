/*
 * Starts a single linear tween to a fixed local z; nothing here steers it afterwards.
 */
#include "riders/injured_move2.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

void InjuredMove2::Start() {
  Tween::MoveTo(gameObject(),
                TweenArgs::Hash("z", kTargetZ, "speed", speed, "delay", 0, "islocal", true, "easetype", "linear"));
}
