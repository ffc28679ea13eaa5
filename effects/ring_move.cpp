/*
 * Hands the whole spin to one looping tween in local space; 1080 / 9 gives the 120 s.
 */
#include "effects/ring_move.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

void RingMove::Start() {
  Tween::RotateTo(gameObject(),
                  TweenArgs::Hash("z", 1080.0f, "speed", 9.0f, "isLocal", true, "loopType", "loop"));
}
