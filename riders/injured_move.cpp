/*
 * Starts one linear tween to an absolute local z: a multiplier of -2 gives -2 × 3.5 = -7.
 */
#include "riders/injured_move.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

void InjuredMove::Start() {
  Tween::MoveTo(gameObject(), TweenArgs::Hash("z", static_cast<float>(multiplier) * kDistance, "speed", speed, "delay",
                                              0, "islocal", true, "easetype", "linear"));
}
