// The race's ending in real scenes: a race scene with its race flow, ridden by moving the
// player's bike through its gates, and the older race scenes' catch goals; finished riders and
// the player's bike through a pause, and a fallen player stood up on the road again.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/bikekit/bike_drive.h"
#include "platform/bikekit/bike_physics.h"
#include "core/statics.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/waypoint_container.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text_label.h"
#include "race/chase_car.h"
#include "race/check_direction.h"
#include "race/check_distance.h"
#include "race/collision_script.h"
#include "race/handle_position.h"
#include "race/level_table.h"
#include "race/on_finish_point.h"
#include "race/play.h"
#include "race/stand_on_road.h"
#include "race/tk2dcam.h"
#include "riders/bike_animation.h"
#include "scenes/race/race_flow.h"
#include "scenes/race/race_scene.h"
#include "scenes/race/track_geometry.h"
#include "scenes/scene_registry.h"
#include "scenes/tracks/track_catalog.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Rigidbody;
using engine::Vector3;

// Drops the height, so that headings and distances are measured on the ground plane.
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Runs complete registered scenes instead of the cut-down fixture. Load starts a level and freezes
// the bike, and tests then place it in gates, rings and zones by hand, so results do not depend on
// riding skill or the engine's drive.
class FlowScenes : public testing::Test {
 protected:
  FlowScenes() {
    // Preferences and statics outlive a single test, so both are replaced before a scene can read
    // them. Coins and level progress therefore start from nothing each time.
    PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
    scenes::RegisterAll(engine);
    engine.RegisterScene("flow_desert", 50, [] {
      scenes::BuildRaceScene({Enviornments::Desert, RaceModes::Normal});
      // The flow is added to the race and HUD that BuildRaceScene has just created, so the order
      // of these two calls matters.
      scenes::AddRaceFlow(Race(), *play::HudCamera());
    });
  }

  static play& Race() { return *GameObject::Find("timer")->GetComponent<play>(); }
  // Throws with the name instead of returning null, so a missing object fails the test readably
  // and callers may dereference the result at once.
  static GameObject& Find(const std::string& name) {
    GameObject* found = GameObject::Find(name);
    if (!found) throw std::runtime_error("no active object " + name);
    return *found;
  }
  // Goes through the HUD's transform because screens are often inactive. A child that does not
  // exist counts as not shown.
  static bool HudShown(const char* name) {
    engine::Transform* t = play::HudCamera()->transform().Find(name);
    return t && t->gameObject().activeInHierarchy();
  }

  // Loads the scene and runs it past the release; the player's bike is then held by hand.
  play& Load(const std::string& scene, int level) {
    // Set before loading, so the scene starts with this level. The older scenes replace it with
    // the one stored in the preferences.
    GameSettings::levelIndex = level;
    engine.LoadSceneNow(scene);
    engine.RunFor(6);
    play& race = *play::playScript;
    race.FreezeBike(true);
    return race;
  }
  // The bike a few physics steps inside the volume, then 300 m above it.
  void RideThrough(GameObject& who, GameObject& volume) {
    // Aims 1 m above the volume's centre, then 300 m higher, so the trigger sees both an entry and
    // an exit before the next ride.
    const Vector3 at = volume.transform().position() + Vector3{0, 1, 0};
    who.transform().SetPosition(at);
    engine.RunFrames(4);
    who.transform().SetPosition(at + Vector3{0, 300, 0});
    engine.RunFrames(3);
  }

  // The pause button, and the pause screen's resume button after seconds of pause.
  void PauseAndResume(double seconds) {
    play::HudCamera()->GetComponent<tk2dcam>()->pause_game();
    engine.RunFor(seconds);
    play::playScript->resume_game();
  }
  // The collider a ray straight down from 5 m above at first meets, past body, and where.
  static const engine::Collider* GroundUnder(const Rigidbody& body, Vector3 at, float* height = nullptr) {
    engine::RaycastHit hit;
    // The ray is 10 m long from 5 m above, so it reaches 5 m below the point. The body itself is
    // skipped, or the ray would stop on the bike. On a miss height is left untouched.
    if (!engine::Physics::RaycastExcept(body, at + Vector3{0, 5, 0}, {0, -1, 0}, 10, &hit)) return nullptr;
    if (height) *height = hit.point.y;
    return hit.collider.get();
  }
  // Only the first surface under the point counts, so a wall standing over the road gives false,
  // as does no ground at all.
  static bool OnRoad(const Rigidbody& body, Vector3 at) {
    const engine::Collider* ground = GroundUnder(body, at);
    return ground && ground->CompareTag("roads");
  }

  engine::Engine engine;
};

TEST_F(FlowScenes, EveryBikeIsJudgedAndEveryTrackHasCheckpointsAndAFallZone) {
  play& race = Load("flow_desert", 5);
  for (const auto& bike : race.bikes) {
    EXPECT_NE(bike->GetComponent<CollisionScript>(), nullptr) << bike->name();
    ASSERT_NE(bike->GetComponent<checkDirection>(), nullptr) << bike->name();
    EXPECT_EQ(bike->GetComponent<checkDirection>()->wrongWayText->name(), "WrongWay");
  }
  for (const auto& rider : race.aiBikes) EXPECT_NE(rider->GetComponent<CollisionScript>(), nullptr) << rider->name();
  for (const auto* track : {&race.track1, &race.track2, &race.track3}) {
    engine::Transform* checkpoints = (*track)->transform().Find("Checkpoints");
    ASSERT_NE(checkpoints, nullptr);
    // track points at the member of race, so comparing addresses tells which of the three tracks
    // it is and selects the matching group.
    const tracks::Group group = track == &race.track1 ? tracks::Group::A : track == &race.track2 ? tracks::Group::B
                                                                                               : tracks::Group::C;
    const float length = tracks::TrackFor(tracks::Layout::D, group).length();
    // For a 3000 m track the quotient is 20, and the tolerance accepts 19 to 21 checkpoints.
    EXPECT_NEAR(checkpoints->childCount(), length / 150, 1.5) << "about every 150 m";
    EXPECT_NE(checkpoints->GetChild(0).gameObject().GetComponent<handlePosition>(), nullptr);
    EXPECT_NE((*track)->transform().Find("FallZone"), nullptr);
  }
  for (int level = 1; level <= 10; ++level) {
    // The ring level has an empty "ForFinish", as its own test checks, so there are no gates to
    // look at.
    if (level == scenes::kRingLevel) continue;
    engine::Transform* chain = race.levels_hurdles[static_cast<std::size_t>(level - 1)]->transform().Find("ForFinish");
    ASSERT_NE(chain, nullptr);
    for (engine::Transform* gate : chain->children()) EXPECT_NE(gate->gameObject().GetComponent<OnFinishPoint>(), nullptr);
  }
}

TEST_F(FlowScenes, TheChainedGatesOpenTheFinishAndFirstPlaceWins) {
  play& race = Load("flow_desert", 5);
  GameObject& bike = *race.myBike;
  // Levels count from 1 and the list from 0, so level 5 is at index 4.
  GameObject& level = *race.levels_hurdles[4];
  // Follows P1, P2 and so on until a name is missing, so the chain may have any length. Each pass
  // asserts that the previous gate opened this one and that the finish is still shut.
  for (int k = 1;; ++k) {
    engine::Transform* gate = level.transform().Find("ForFinish/P" + std::to_string(k));
    if (!gate) break;
    ASSERT_TRUE(gate->gameObject().activeSelf()) << "P" << k;
    EXPECT_FALSE(race.finishPoint->activeSelf());
    RideThrough(bike, gate->gameObject());
  }
  ASSERT_TRUE(race.finishPoint->activeSelf()) << "the last gate opens the finish";
  RideThrough(bike, *race.finishPoint);
  EXPECT_EQ(race.posCounter, 1);
  EXPECT_TRUE(GameManager::Instance().level_completed);
  for (const char* display : {"RaceInfo", "Positions"}) EXPECT_TRUE(HudShown(display)) << display;
  // Just past the 9.5 s a win takes to bring up its screen; the race displays have to be gone by
  // then.
  engine.RunFor(9.6);
  EXPECT_TRUE(HudShown("level_complete_screen"));
  for (const char* display : {"RaceInfo", "Positions"}) EXPECT_FALSE(HudShown(display)) << display << " beside the end screen";
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1000);
  // The progress key joins mode, map and level: Normal, Desert, 5.
  EXPECT_EQ(PlayerPrefs::GetInt("NormalDesert5"), 1);
}

TEST_F(FlowScenes, LevelTwoRidesARingChainToItsFinish) {
  play& race = Load("flow_desert", scenes::kRingLevel);
  GameObject& level = Find("Level2");
  // The gate chain exists but stays empty, since on this level the rings open the finish.
  EXPECT_EQ(level.transform().Find("ForFinish")->childCount(), 0);
  // Counted by name before riding, so the loop below knows which ring is last and must carry
  // "pointEnd".
  int rings = 0;
  while (level.transform().Find("Ring (" + std::to_string(rings + 1) + ")")) ++rings;
  ASSERT_GE(rings, 2);
  for (int k = 1; k <= rings; ++k) {
    GameObject& ring = level.transform().Find("Ring (" + std::to_string(k) + ")")->gameObject();
    EXPECT_EQ(ring.tag(), k == rings ? "pointEnd" : "point");
    // Every ring after the first is active only because the previous one was ridden, so a broken
    // link stops the test here.
    ASSERT_TRUE(ring.activeSelf()) << k;
    RideThrough(*race.myBike, ring);
    EXPECT_FALSE(ring.activeSelf());
  }
  EXPECT_TRUE(race.finishPoint->activeSelf());
  // Index 1 holds the story of level 2, which has to tell the player about the rings.
  const std::string& story = race.storyTexts[1]->GetComponent<engine::TextLabel>()->text;
  EXPECT_NE(story.find("rings"), std::string::npos) << story;
}

TEST_F(FlowScenes, FallingOffTheTrackLoses) {
  play& race = Load("flow_desert", 3);
  ASSERT_TRUE(HudShown("RaceInfo"));
  // Level 3 is ridden on track3, so that track's own zone is used. The bike is still frozen, and
  // the zone has to notice it all the same.
  RideThrough(*race.myBike, race.track3->transform().Find("FallZone")->gameObject());
  EXPECT_TRUE(GameManager::Instance().game_over);
  engine.RunFor(0.5);
  EXPECT_TRUE(HudShown("game_over_screen_1"));
  EXPECT_FALSE(HudShown("RaceInfo")) << "no place beside YOU LOST";
}

TEST_F(FlowScenes, OlderSceneLevelFourIsWonByCatchingItsTwoSlowestRiders) {
  // The older scene takes its level from this preference, so the 0 passed to Load is overwritten
  // with 4 during the load.
  PlayerPrefs::SetInt("levelConditions", 4);
  play& race = Load("4_Gamplay", 0);
  EXPECT_EQ(GameSettings::levelIndex, 4) << "the older map's level";
  EXPECT_EQ(race.level, 4);
  GameObject& bike = *race.myBike;
  GameObject& reach = bike.transform().Find("Reach")->gameObject();
  ASSERT_NE(reach.GetComponent<ChaseCar>(), nullptr);
  for (int i : {7, 8}) {
    GameObject& target = *race.aiBikes[static_cast<std::size_t>(i)];
    ASSERT_EQ(target.tag(), "racer car");
    // Made kinematic so that it stays 4 m ahead of the frozen bike and does not ride out of reach.
    target.GetComponent<engine::Rigidbody>()->SetKinematic(true);
    target.transform().SetPosition(bike.transform().position() + bike.transform().forward() * 4.0f);
    // The catch needs the target to stay in reach for a while; 1.6 s is enough for it to lose its
    // tag and map icon.
    engine.RunFor(1.6);
    EXPECT_EQ(target.tag(), "Untagged") << "caught";
    EXPECT_FALSE(target.transform().Find("MapIcon")->gameObject().GetComponent<engine::MeshRenderer>()->enabled())
        << "a caught rider leaves the mini-map";
    // Lets the first catch settle before the next target is placed; after the second it gives the
    // win screen time to appear.
    engine.RunFor(5.2);
  }
  // Rider 6 was never a target, so it must keep both its tag and its icon.
  EXPECT_EQ(race.aiBikes[6]->tag(), "enemy");
  EXPECT_TRUE(race.aiBikes[6]->transform().Find("MapIcon")->gameObject().GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(HudShown("level_complete_screen"));
  EXPECT_FALSE(HudShown("CatchBar"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1000);
}

TEST_F(FlowScenes, OlderRoadSceneLevelOneIsWonByRidingItsRingsAndFillingTheBar) {
  // This scene reads a different key from the other older one, so their stored progress stays
  // separate.
  PlayerPrefs::SetInt("levelConditions1", 1);
  play& race = Load("4_GamplayRoad", 0);
  ASSERT_EQ(race.level, 1);
  GameObject& level = Find("Level1");
  for (int k = 1;; ++k) {
    engine::Transform* ring = level.transform().Find("Ring (" + std::to_string(k) + ")");
    if (!ring) break;
    EXPECT_EQ(ring->gameObject().tag(), "point") << "the last ring lets the bar run, it opens no finish";
    RideThrough(*race.myBike, ring->gameObject());
  }
  EXPECT_FALSE(race.finishPoint->activeSelf());
  checkDistance& goal = *Find("RingRound").GetComponent<checkDistance>();
  // The goal gets two frames to notice that the last ring is gone before its flag is read.
  engine.RunFrames(2);
  EXPECT_TRUE(goal.hitAllPoints);
  // The waits add up to 6.7 s, after which the win screen has to be up.
  engine.RunFor(1.5 + 1.1 + 4.1);
  EXPECT_TRUE(HudShown("level_complete_screen"));
  // Compared with the level table, so changing the reward there does not break this test.
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), race::LevelFor(1)->reward);
}

struct RaceCase {
  const char* scene;
  int level;
};

// The cases cover several scenes and levels because the roads lie at different heights, and a stop
// that suits one track may be wrong on another.
class FinishedRiders : public FlowScenes, public testing::WithParamInterface<RaceCase> {};

// The riders' finish stood them at one fixed height, under the roads of the higher tracks.
TEST_P(FinishedRiders, StopOnTheRoadWhereTheyAreAndStayThereThroughAPause) {
  play& race = Load(GetParam().scene, GetParam().level);
  // Load has already run 6 s, so this makes 16 s, past the 15 s at which the riders' gate opens.
  engine.RunFor(10);
  ASSERT_TRUE(race.finishOppo->activeSelf()) << "the riders' gate opens 15 s in";
  GameObject& rider = *race.aiBikes[8];
  Rigidbody& body = *rider.GetComponent<Rigidbody>();
  // Cleared before the move, or the rider's old speed would carry it on through the gate.
  body.SetVelocity(Vector3::zero());
  body.MovePosition(race.finishOppo->transform().position() + Vector3{0, 0.3f, 0});
  engine.RunFor(1.5);
  ASSERT_TRUE(rider.GetComponent<CollisionScript>()->once) << "finished";
  EXPECT_TRUE(body.isKinematic());
  const Vector3 stopped = rider.transform().position();
  float road = 0;
  const engine::Collider* ground = GroundUnder(body, stopped, &road);
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->tag(), "roads");
  // The expected height comes from the rider's own settings, so it follows changes to them; 5 cm
  // either way is accepted.
  EXPECT_NEAR(stopped.y - road, engine::BikeDrive::RideHeight(rider.GetComponent<engine::CarController>()->settings), 0.05f)
      << "on its wheels on the road";
  // The y of the up vector is the cosine of the tilt, so 0.999 allows about 2.6 degrees.
  EXPECT_GT(rider.transform().up().y, 0.999f) << "upright";

  // Resuming sets the race moving again, but must not hand a finished rider back to physics; it
  // may shift by less than 1 cm in the next 3 s.
  PauseAndResume(1);
  engine.RunFor(3);
  EXPECT_LT((rider.transform().position() - stopped).magnitude(), 0.01f);
  EXPECT_TRUE(body.isKinematic());
}

INSTANTIATE_TEST_SUITE_P(EveryTrackHeight, FinishedRiders,
                         testing::Values(RaceCase{"5_GamplaySnow", 1}, RaceCase{"5_GamplaySnow", 2},
                                         RaceCase{"5_GamplayRoad 2", 3}, RaceCase{"5_GamplayDesert", 5}),
                         [](const testing::TestParamInfo<RaceCase>& info) {
                           std::string name = std::string(info.param.scene) + "_level" + std::to_string(info.param.level);
                           // Test names may hold only letters, digits and underscores, so
                           // "5_GamplayRoad 2" at level 3 becomes "5_GamplayRoad_2_level3". The
                           // cast is needed because isalnum is undefined for negative char values.
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Pausing froze the bike and resuming left it standing.
TEST_F(FlowScenes, APauseCostsThePlayerNoSpeed) {
  play& race = Load("5_GamplaySnow", 2);
  // Load leaves the bike frozen; it has to be released before it can take a speed.
  race.FreezeBike(false);
  const auto& bike = *race.myBike->GetComponent<engine::BikePhysics>();
  race.myBike->GetComponent<Rigidbody>()->SetVelocity(race.myBike->transform().forward() * 50);
  engine.RunFrames(2);
  const float before = bike.speed();
  // 50 m/s is 180 km/h, the unit of speed(), so more than 170 confirms that the bike really rides
  // before the pause.
  ASSERT_GT(before, 170);
  PauseAndResume(2);
  engine.RunFor(0.3);
  EXPECT_GT(bike.speed(), before - 10) << "no gas held: only the air and the engine slow it";
}

struct FallCase {
  const char* where;
  float across;  // metres right of the route
  float above;   // metres above the road
};

// The cases move outwards from the open road to beyond the wall, and every one has to end with the
// bike on the road inside the walls.
class FallenPlayer : public FlowScenes, public testing::WithParamInterface<FallCase> {};

// A fall against the roadside walls stood the bike up in them, to be pushed out beyond them.
TEST_P(FallenPlayer, IsStoodUpOnTheRoad) {
  play& race = Load("5_GamplaySnowRoad", 8);
  const std::vector<Vector3> route = race.RidersRoute()->Points();
  const Vector3 a = route[10], b = route[11];
  const Vector3 along = Flat(b - a).normalized();
  // A quarter turn on the ground plane: heading (0, 0, 1) gives (1, 0, 0), so positive across lies
  // to the right of the route.
  const Vector3 right{along.z, 0, -along.x};
  GameObject& bike = *race.myBike;
  const Rigidbody& body = *bike.GetComponent<Rigidbody>();
  float road = 0;
  // The road height is measured midway between the two route points, so the fall starts at the
  // right level even on a slope.
  ASSERT_NE(GroundUnder(body, (a + b) * 0.5f, &road), nullptr);
  const Vector3 fell = Vector3{(a.x + b.x) / 2, road + GetParam().above, (a.z + b.z) / 2} + right * GetParam().across;
  bike.transform().SetPosition(fell);
  bike.transform().SetRotation(engine::Quaternion::LookRotation(along, Vector3::up()));
  race.FreezeBike(false);
  BikeAnimation& rider = *bike.GetComponentInChildren<BikeAnimation>();
  rider.ActiveRagdoll();
  // Waits out the ragdoll's rest time, then leaves 1.5 s for standing up and settling.
  engine.RunFor(rider.RestTime + 1.5);

  EXPECT_EQ(rider.timer, 0) << "back on its seat";
  const Vector3 at = bike.transform().position();
  // Built from the heading alone, so a small lean or pitch left over does not tilt the line on
  // which the ground is probed.
  const Vector3 across = engine::Quaternion::Euler(0, bike.transform().eulerAngles().y, 0) * Vector3::right();
  // Probes the left edge, the middle and the right edge, because a bike can have its centre on the
  // road and one side in the wall.
  for (float side : {-1.0f, 0.0f, 1.0f}) EXPECT_TRUE(OnRoad(body, at + across * (side * race::kBikeHalfWidth))) << side;
  // The dot product is the sideways distance from the route line, wherever along it the bike
  // stands. Taking off half the bike's width keeps all of it inside the wall.
  EXPECT_LT(std::fabs(Vector3::Dot(Flat(at - a), right)), scenes::kWallOffset - race::kBikeHalfWidth);
  EXPECT_GT(bike.transform().up().y, 0.9f) << "upright";
  // A bike that fell inside the wall line may move less than 2 m; one on or beyond the wall has to
  // be brought back, so its distance is not limited.
  if (GetParam().across < scenes::kWallOffset) {
    EXPECT_LT(Flat(at - fell).magnitude(), 2) << "where it fell";
  }
}

INSTANTIATE_TEST_SUITE_P(BesideTheWalls, FallenPlayer,
                         testing::Values(FallCase{"OnTheRoad", 3, 0.3f}, FallCase{"AgainstTheWall", scenes::kWallOffset - 0.3f, 0.3f},
                                         FallCase{"OnTheWall", scenes::kWallOffset + 0.25f, 1.8f},
                                         FallCase{"BeyondTheWall", scenes::kWallOffset + 2, 0.5f}),
                         [](const testing::TestParamInfo<FallCase>& info) { return std::string(info.param.where); });

}  // namespace
