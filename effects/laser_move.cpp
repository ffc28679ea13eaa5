/*
 * Each half cycle starts a tween and a delayed call together; the call, not the tween's end, leads
 * to the opposite half.
 */
#include "effects/laser_move.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

namespace {
constexpr float kFullLength = 7.45f;
constexpr float kScaleSeconds = 2.0f;
// Keep this above kScaleSeconds: the difference, 3 - 2 = 1 s, is the hold at either end.
constexpr float kHalfCycleSeconds = 3.0f;

// Made once: the beams scale for the whole race.
const TweenArgs& ScaleArgs(float x) {
  static const TweenArgs full = TweenArgs::Hash("x", kFullLength, "time", kScaleSeconds, "easetype", "linear");
  static const TweenArgs none = TweenArgs::Hash("x", 0.0f, "time", kScaleSeconds, "easetype", "linear");
  // ScaleDown passes 0, which selects none.
  return x > 0 ? full : none;
}

}  // namespace

void LaserMove::Start() { ScaleUp(); }

void LaserMove::ScaleUp() { ScaleX(kFullLength, "ScaleDown"); }

void LaserMove::ScaleDown() { ScaleX(0.0f, "ScaleUp"); }

void LaserMove::ScaleX(float x, const char* then) {
  Tween::ScaleTo(gameObject(), ScaleArgs(x));
  Invoke(then, kHalfCycleSeconds);
}
