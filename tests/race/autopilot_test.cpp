// The autopilot rides the desert's level 1 race, built as the game builds it, only through the
// four touch buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "app/autopilot.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/scene_names.h"
#include "core/statics.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/store/player_prefs.h"
#include "platform/vehicles/vehicle_ai.h"
#include "platform/vehicles/waypoint_container.h"
#include "race/play.h"
#include "riders/bike_animation.h"
#include "scenes/scene_registry.h"

namespace race_test {
namespace {

using engine::Vector3;

// Metres from at to the route's polyline, in the horizontal plane.
float OffRoute(const std::vector<Vector3>& route, Vector3 at) {
  // Larger than any real distance; an empty route returns it unchanged.
  float nearest = 1e9f;
  for (std::size_t i = 0; i < route.size(); ++i) {
    // The modulo joins the last point to the first, so the route is measured as a closed loop.
    const Vector3 a = route[i], b = route[(i + 1) % route.size()];
    const Vector3 leg{b.x - a.x, 0, b.z - a.z}, from{at.x - a.x, 0, at.z - a.z};
    // The share of the leg at which at lies closest, held to the leg's ends. For a leg of (0, 0,
    // 20) and an offset of (3, 0, 5) it is 100 / 400 = 0.25, which leaves 3 m. The lower bound on
    // the divisor keeps two equal points from dividing by zero.
    const float t = std::clamp(Vector3::Dot(from, leg) / std::max(leg.sqrMagnitude(), 1e-6f), 0.0f, 1.0f);
    nearest = std::min(nearest, (from - leg * t).magnitude());
  }
  return nearest;
}

// Desert level one with the autopilot on the player's bike, loaded and not yet run.
class AutopilotDesertRace : public testing::Test {
 protected:
  AutopilotDesertRace() { engine.LoadSceneNow(scene_names::kNormalDesert); }

  static bool FreshGame() {
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
    GameSettings::levelIndex = 1;
    return true;
  }
  static engine::Engine& Registered(engine::Engine& engine) {
    scenes::RegisterAll(engine);
    return engine;
  }

  const bool fresh = FreshGame();
  engine::LogCapture log;
  engine::Engine engine;
  engine::ScriptedInput& input = engine::ScriptedInput::Install(Registered(engine));
  std::ostringstream out;
  app::Autopilot pilot{engine, input, out};
};

TEST_F(AutopilotDesertRace, RidesAlongItsRouteThroughTheTouchButtons) {
  play& race = *play::playScript;
  engine::BikePhysics& bike = *race.myBike->GetComponent<engine::BikePhysics>();
  const std::vector<Vector3> route = race.aiBikes[0]->GetComponent<engine::VehicleAI>()->waypointsContainer->Points();
  float farthestOff = 0;
  bool steered = false;
  while (engine.time() < 60 && !engine.quitRequested()) {
    engine.RunFrame();
    if (!race.levelStarted) continue;
    steered = steered || bike.steeringInput != 0;
    if (!GameManager::Instance().level_completed) farthestOff = std::max(farthestOff, OffRoute(route, bike.transform().position()));
  }
  pilot.Finish();
  SCOPED_TRACE(out.str());
  EXPECT_GT(pilot.pointsPassed(), 30) << "route points 20 to 30 m apart";
  EXPECT_LT(farthestOff, 2) << "metres off the route, on a road 14 m wide";
  EXPECT_TRUE(steered);
  EXPECT_FALSE(GameManager::Instance().game_over);
  EXPECT_NE(out.str().find("autoplay: t="), std::string::npos);
  EXPECT_NE(out.str().find("autoplay: result: "), std::string::npos);
  EXPECT_EQ(out.str().find("going back"), std::string::npos) << "every gate counted";
}

// It rode its route's line, whatever stood on it, into the barrels that lose the race.
TEST_F(AutopilotDesertRace, RidesRoundADeadlyBarrelOnItsLine) {
  play& race = *play::playScript;
  const std::vector<Vector3> route = race.RidersRoute()->Points();
  engine.RunFrame();  // the scene's colliders join the physics world
  engine::RaycastHit road;
  ASSERT_TRUE(engine::Physics::Raycast(route[8] + Vector3{0, 5, 0}, {0, -1, 0}, 10, &road));
  engine::GameObject& barrel = engine::GameObject::Create("Barrel");
  barrel.transform().SetPosition(road.point + Vector3{0, 0.6f, 0});
  barrel.transform().SetLocalScale({1, 1.2f, 1});
  barrel.AddComponent<engine::BoxCollider>();
  barrel.SetTag("gameover");

  const GameManager& manager = GameManager::Instance();
  while (engine.time() < 60 && pilot.pointsPassed() < 12 && !manager.game_over) engine.RunFrame();
  pilot.Finish();
  EXPECT_GE(pilot.pointsPassed(), 12) << out.str();
  EXPECT_FALSE(manager.game_over) << "rode round it";
}

// A rider thrown just before one of the level's gates leaves the bike untagged as it slides
// through, so the gate does not count; the autopilot rode on and had to come round a whole lap
// for it, finishing last.
TEST_F(AutopilotDesertRace, GoesBackForAGateItsBikeWentThroughRiderless) {
  play& race = *play::playScript;
  engine::GameObject& bike = *race.myBike;
  BikeAnimation& rider = *bike.GetComponentInChildren<BikeAnimation>();
  while (!race.levelStarted && engine.time() < 20) engine.RunFrame();
  engine::Transform* chain = race.levels_hurdles[0]->transform().Find("ForFinish");
  ASSERT_TRUE(chain && chain->childCount() > 0);
  engine::GameObject& gate = chain->GetChild(0).gameObject();
  ASSERT_TRUE(gate.activeInHierarchy());

  // Untagged from 15 m before the gate for 3 s, as a crash leaves it until the rider is seated again.
  while (engine.time() < 60 && (gate.transform().position() - bike.transform().position()).magnitude() > 15) engine.RunFrame();
  bike.SetTag("Untagged");
  rider.timer = 3;
  const double thrown = engine.time();
  while (engine.time() < thrown + 40 && gate.activeInHierarchy()) engine.RunFrame();
  EXPECT_NE(out.str().find("went through gate P1 without it counting"), std::string::npos) << out.str();
  EXPECT_FALSE(gate.activeInHierarchy()) << "counted once gone back for";

  const int passed = pilot.pointsPassed();
  while (engine.time() < thrown + 80 && pilot.pointsPassed() < passed + 5) engine.RunFrame();
  EXPECT_GE(pilot.pointsPassed(), passed + 5) << "on along the route again\n" << out.str();
  EXPECT_FALSE(GameManager::Instance().game_over);
}

// A race retried from its end screen starts with the last race's flags up until its Start clears
// them: the autopilot took them for this race's end, said "won" and ended the run mid-race.
TEST_F(AutopilotDesertRace, ARaceIsDecidedByItsOwnFlagsNotTheLastRaces) {
  GameManager& manager = GameManager::Instance();
  manager.level_completed = true;
  while (engine.time() < 20 && !engine.quitRequested()) engine.RunFrame();
  ASSERT_TRUE(play::playScript->levelStarted);
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_EQ(out.str().find(" won "), std::string::npos) << out.str();
  EXPECT_GT(pilot.pointsPassed(), 0) << "it rides";

  manager.game_over = true;
  engine.RunFrame();
  EXPECT_NE(out.str().find(" lost "), std::string::npos) << out.str();
}

}  // namespace
}  // namespace race_test
