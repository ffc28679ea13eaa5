// The autopilot's kicks: which side it kicks to and when, and that its idea of "alongside" is
// what the rigged kicking leg really reaches.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot_kicks.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/statics.h"
#include "platform/animator/animator.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/device/recording_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/player_prefs.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_ai.h"
#include "race/play.h"
#include "scenes/race/bike_models.h"
#include "scenes/race/race_look.h"
#include "scenes/race/rider_rig.h"
#include "tests/support/rigged_bike.h"

namespace race_test {
namespace {

using app::AutopilotKicks;
using app::KickSide;
using engine::Vector3;

struct SideCase {
  const char* what;
  std::vector<Vector3> riders;  // in the player's bike's space: x right, z ahead
  std::optional<KickSide> side;
};

TEST(AutopilotKicks, KicksTowardTheRiderAlongside) {
  const SideCase cases[] = {
      {"on the right", {{1.3f, 0, 0.2f}}, KickSide::kRight},
      {"on the left", {{-1.3f, 0.3f, -0.5f}}, KickSide::kLeft},
      {"too close for the swing", {{0.9f, 0, 0}}, std::nullopt},
      {"beyond the foot", {{-2.0f, 0, 0}}, std::nullopt},
      {"a length ahead", {{1.3f, 0, 1.2f}}, std::nullopt},
      {"a length behind", {{-1.3f, 0, -1.1f}}, std::nullopt},
      {"the one most level of two", {{1.3f, 0, 0.8f}, {-1.2f, 0, 0.1f}}, KickSide::kLeft},
      {"nobody", {}, std::nullopt},
  };
  for (const SideCase& c : cases) {
    engine::ScriptedInput input;
    AutopilotKicks kicks(input);
    EXPECT_EQ(kicks.Choose(20, true, false, c.riders), c.side) << c.what;
  }
}

TEST(AutopilotKicks, WaitsBetweenKicksAndNeverKicksOffTheSeatOrMidKick) {
  engine::ScriptedInput input;
  AutopilotKicks kicks(input);
  const std::vector<Vector3> beside = {{1.3f, 0, 0}};
  EXPECT_EQ(kicks.Choose(10, false, false, beside), std::nullopt) << "lying beside the bike";
  EXPECT_EQ(kicks.Choose(10, true, true, beside), std::nullopt) << "a kick under way";
  // Neither counted as a kick: the next chance is taken.
  EXPECT_EQ(kicks.Choose(10.1, true, false, beside), KickSide::kRight);
  EXPECT_EQ(kicks.Choose(10.1 + AutopilotKicks::kEvery - 0.02, true, false, beside), std::nullopt);
  EXPECT_EQ(kicks.Choose(10.1 + AutopilotKicks::kEvery + 0.02, true, false, beside), KickSide::kRight);
}

// The player's bike at the origin and one computer bike across from it, built and rigged as the
// race builds them but floating (no gravity, no ground), so that only the kick moves them.
struct ReachCase {
  Vector3 at;  // the computer bike
  bool lands;
};

class KickReach : public testing::TestWithParam<ReachCase> {
 protected:
  KickReach() {
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
    engine::UseRecordingDevice();
  }
  ~KickReach() override {
    statics::ResetAll();
  }

  static scenes::RiderRig Bike(const std::string& name, bool player, Vector3 at) {
    return testsupport::MakeRiggedBike(name, player, at).rig;
  }

  engine::LogCapture log_;  // the race controller's notes on the levels this scene leaves out
};

TEST_P(KickReach, TheBoundsOfAlongsideAreWhereTheKickingFootLands) {
  const auto [at, lands] = GetParam();
  engine::Engine engine;
  scenes::RiderRig player, computer;
  engine.Build([&] {
    player = Bike("PlayerBike1", true, {});
    computer = Bike("AIBike0", false, at);
    engine::GameObject::Create("timer").AddComponent<play>().aiBikes = {
        computer.rider->transform().root().gameObject()};
  });
  while (engine.time() < 1) engine.RunFrame();
  player.kickHandler->RightKick();
  while (engine.time() < 1 + scenes::kKickClipLength + 0.05) engine.RunFrame();
  EXPECT_EQ(!computer.rider->GetComponent<engine::Animator>()->enabled(), lands)
      << at.x << " m across, " << at.z << " m ahead";
}

INSTANTIATE_TEST_SUITE_P(AutopilotKicks, KickReach,
                         testing::Values(ReachCase{{AutopilotKicks::kNearX - 0.1f, 0, 0}, false},
                                         ReachCase{{AutopilotKicks::kNearX, 0, 0}, true},
                                         ReachCase{{AutopilotKicks::kFarX, 0, 0}, true},
                                         ReachCase{{AutopilotKicks::kFarX + 0.1f, 0, 0}, false},
                                         ReachCase{{1.4f, 0, AutopilotKicks::kAlongZ}, true},
                                         ReachCase{{1.4f, 0, -AutopilotKicks::kAlongZ}, true}));

}  // namespace
}  // namespace race_test
