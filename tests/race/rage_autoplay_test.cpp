// The game itself, headless, riding the Rage desert race on its autopilot: it taps the kick
// buttons beside the pack at the start, a computer rider is knocked off as a ragdoll, the bikes
// get their driving back 3 s later and the rider its seat 3.3 s after the knock. Checked on the
// trace. And a race in which the player's rider is knocked off still comes to its end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "tests/support/game_run.h"

namespace {

using testsupport::GameRun;
using testsupport::Json;

// A text field of a trace line; empty when the line has none.
std::string Text(const Json& line, const char* key) {
  const auto field = line.find(key);
  return field != line.end() && field->is_string() ? field->get<std::string>() : "";
}

double Time(const Json& line) { return line.value("t", -1.0); }

bool IsKickTap(const Json& line) {
  const std::string method = Text(line, "method");
  return Text(line, "ev") == "call" && Text(line, "component") == "KickHandler" && Text(line, "via") == "ui" &&
         (method == "RightKick" || method == "LeftKick");
}

// The computer bike whose kick receiver one of the player's kicking feet starts to touch.
std::optional<std::string> KnockedBy(const Json& line) {
  if (Text(line, "ev") != "trigger") return std::nullopt;
  for (const auto& [foot, other] : {std::pair{"a", "b"}, std::pair{"b", "a"}}) {
    const std::string kicker = Text(line, foot), receiver = Text(line, other);
    if (kicker.starts_with("PlayerBike") && kicker.ends_with("/KickFoot") && receiver.starts_with("AIBike") &&
        receiver.ends_with("/KickReciever")) {
      return receiver.substr(0, receiver.find('/'));
    }
  }
  return std::nullopt;
}

TEST(RageAutoplay, KicksBesideThePackKnockARiderOffAndItIsPutBack) {
  // A fresh store: no bike chosen in the bike shop, so the first pair of kick buttons shows.
  const GameRun run =
      testsupport::RunGame("rage", {"--scene", "5_GamplayDesertRoad", "--level", "1", "--autoplay", "--seconds", "90"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  EXPECT_NE(run.result.out.find("autoplay: result: "), std::string::npos) << run.result.out;

  for (std::size_t i = 0; i < run.trace.size(); ++i) {
    const Json& call = run.trace[i];
    if (!IsKickTap(call)) continue;
    // A click in the same frame, of the pointer kept for that button, on the button of that name.
    const std::string button = Text(call, "method");
    bool clicked = false;
    for (std::size_t j = i; j-- > 0 && run.trace[j].value("frame", -1) == call.value("frame", -2);) {
      const Json& pointer = run.trace[j];
      clicked = clicked || (Text(pointer, "ev") == "pointer" && Text(pointer, "phase") == "click" &&
                            pointer.value("id", 0) == (button == "RightKick" ? 205 : 204) &&
                            Text(pointer, "object").ends_with("/KickControls/" + button));
    }
    EXPECT_TRUE(clicked) << call.dump();
  }

  // The first knock: a kicking foot entering a computer bike's receiver after a tap.
  std::optional<double> tapped, knockedAt;
  std::string victim;
  for (const Json& line : run.trace) {
    if (!tapped && IsKickTap(line)) tapped = Time(line);
    if (tapped && !knockedAt) {
      if (const auto bike = KnockedBy(line)) victim = *bike, knockedAt = Time(line);
    }
  }
  ASSERT_TRUE(tapped) << "no kick button tapped";
  ASSERT_TRUE(knockedAt) << "no rider within a kick's reach";
  EXPECT_LT(*knockedAt - *tapped, 0.7) << "within the kick that was tapped";

  // Seated, a rider's body parts have no solid colliders: a part touching something is the ragdoll.
  const std::string rider = victim + "/Seat/Main/Player";
  bool ragdoll = false;
  for (const Json& line : run.trace) {
    const double t = Time(line);
    ragdoll = ragdoll || (Text(line, "ev") == "collision" && t >= *knockedAt && t < *knockedAt + 3.3 &&
                          (Text(line, "a").starts_with(rider + "/") || Text(line, "b").starts_with(rider + "/")));
  }
  EXPECT_TRUE(ragdoll) << rider;

  const Json* reset = testsupport::FindLine(
      run.trace, {{"ev", "call"}, {"component", "Kicker"}, {"method", "ResetToDefault"}, {"via", "invoke"}});
  ASSERT_TRUE(reset);
  EXPECT_NEAR(Time(*reset), *knockedAt + 3.0, 0.05);
  EXPECT_TRUE(Text(*reset, "object").starts_with("PlayerBike")) << "on the player's kicking foot";

  const Json* reseat = testsupport::FindLine(
      run.trace,
      {{"ev", "call"}, {"object", rider}, {"component", "AssignIk"}, {"method", "ResetRagdoll"}, {"via", "invoke"}});
  ASSERT_TRUE(reseat) << rider;
  EXPECT_NEAR(Time(*reseat), *knockedAt + 3.3, 0.05);
}

// Knocked off against the roadside wall, the player's bike was stood up in it and pushed out
// beyond it, and crawled along it for the rest of the run.
TEST(RageAutoplay, ARaceWhoseRiderIsKnockedOffIsStillDecided) {
  const GameRun run = testsupport::RunGame("rage_snow_8", {"--scene", "5_GamplaySnowRoad", "--mode", "Rage", "--env", "Snow",
                                                           "--level", "8", "--seed", "453334133", "--autoplay",
                                                           "--seconds", "1500"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  EXPECT_TRUE(testsupport::FindLine(run.trace, {{"ev", "sound"}, {"clip", "crash"}})) << "the rider fell";
  EXPECT_TRUE(run.result.out.find("autoplay: result: won") != std::string::npos ||
              run.result.out.find("autoplay: result: lost") != std::string::npos)
      << run.result.out;
}

}  // namespace
