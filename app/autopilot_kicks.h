#pragma once
// The autopilot's kicks in a Rage race: while the player's rider sits on its bike and is not
// already kicking, it taps the on-screen kick button ("LeftKick" or "RightKick", whichever pair
// is on screen) toward a computer rider alongside, as a thumb would, at most once per kEvery.
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/math.h"
#include "platform/input/scripted_input.h"

class play;

namespace app {

enum class KickSide { kLeft, kRight };

class AutopilotKicks {
 public:
  // Pointer ids of the taps, next to the autopilot's four buttons (200 to 203).
  static constexpr int kLeftPointer = 204;
  static constexpr int kRightPointer = 205;

  // A rider counts as alongside within these bounds of the player's bike's own space, metres.
  // Nearer than kNearX the resting foot already overlaps its kick receiver, so the swing never
  // enters it; beyond kFarX the swinging foot falls short of it (the rigged leg lands from about
  // 0.97 to 1.97 m across).
  static constexpr float kNearX = 1.0f;
  static constexpr float kFarX = 1.9f;
  static constexpr float kAlongZ = 1.0f;
  // Seconds between taps.
  static constexpr double kEvery = 0.7;

  explicit AutopilotKicks(engine::ScriptedInput& input) : input_(input) {}

  // The side to kick at game time now, given the computer riders' places in the player's bike's
  // own space (x right, z ahead); none while the rider is off its seat or mid-kick, or within
  // kEvery of the last kick. A kick chosen here counts for the spacing.
  std::optional<KickSide> Choose(double now, bool seated, bool kicking, std::span<const engine::Vector3> riders);

  // One driving step of race: taps a kick button when Choose says so. Nothing in a race whose
  // player's bike has no kick handler (a Normal race) or shows no kick button.
  void Step(double now, const play& race);

 private:
  engine::ScriptedInput& input_;
  std::optional<double> lastKick_;
  std::vector<engine::Vector3> riders_;  // Step's list, kept so that a step allocates nothing
};

}  // namespace app
