/*
 * Two methods keep the cycle going by naming each other in a delayed call, and each pass starts a
 * tween from shared, prebuilt arguments.
 */
#include "effects/finish_move.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

using namespace engine;

namespace {
constexpr float kMark = 3.5f;
constexpr float kMoveSeconds = 2.0f;
// Starting at x 0, the first move gets to -1.75 and the next turns back at 0.875.
constexpr float kNextAfter = 1.0f;

// Made once: the banners sway for the whole race.
const TweenArgs& MoveArgs(float x) {
  static const TweenArgs right =
      TweenArgs::Hash("x", kMark, "time", kMoveSeconds, "isLocal", true, "easeType", "linear");
  static const TweenArgs left =
      TweenArgs::Hash("x", -kMark, "time", kMoveSeconds, "isLocal", true, "easeType", "linear");
  // Only the sign of x counts here; the distance is fixed in the two sets above.
  return x > 0 ? right : left;
}

}  // namespace

void FinishMove::Start() { MoveLeft(); }

void FinishMove::MoveLeft() { MoveX(-kMark, "MoveRight"); }

void FinishMove::MoveRight() { MoveX(kMark, "MoveLeft"); }

void FinishMove::MoveX(float x, const char* then) {
  Tween::MoveTo(gameObject(), MoveArgs(x));
  Invoke(then, kNextAfter);
}
