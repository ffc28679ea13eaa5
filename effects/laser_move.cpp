/*
 * Two steps schedule each other by name, each starting a linear tween of the x scale.
 */
#include "effects/laser_move.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

namespace {
constexpr float kFullLength = 7.45f;
constexpr float kScaleSeconds = 2.0f;
// Counts from the start of a tween, not its end, so it has to stay above kScaleSeconds: 3 - 2
// leaves the 1 s hold.
constexpr float kHalfCycleSeconds = 3.0f;
}  // namespace

void LaserMove::Start() { ScaleUp(); }

void LaserMove::ScaleUp() { ScaleX(kFullLength, "ScaleDown"); }

void LaserMove::ScaleDown() { ScaleX(0.0f, "ScaleUp"); }

void LaserMove::ScaleX(float x, const char* then) {
  Tween::ScaleTo(gameObject(), TweenArgs::Hash("x", x, "time", kScaleSeconds, "easetype", "linear"));
  Invoke(then, kHalfCycleSeconds);
}
