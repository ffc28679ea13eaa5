#include "effects/loading_circle.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

void LoadingCircle::Start() { RotateIt(); }

void LoadingCircle::RotateIt() {
  // In float: an integer product could overflow for a large multiplier.
  const float angle = static_cast<float>(multiplier) * 1080.0f;
  Tween::RotateTo(gameObject(), TweenArgs::Hash("z", angle, "speed", 5.0f, "delay", 0.0f, "islocal", true,
                                                "easetype", "linear", "loopType", "loop"));
}
