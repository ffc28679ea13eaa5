// The race's ending in real scenes: a race scene with its race flow, ridden by moving the
// player's bike through its gates, and the older race scenes' catch goals.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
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
#include "scenes/race/race_flow.h"
#include "scenes/race/race_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/tracks/track_catalog.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

class FlowScenes : public testing::Test {
 protected:
  FlowScenes() {
    PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    GameSettings::ResetForTests();
    GameManager::ResetForTests();
    scenes::RegisterAll(engine);
    engine.RegisterScene("flow_desert", 50, [] {
      scenes::BuildRaceScene({Enviornments::Desert, RaceModes::Normal});
      scenes::AddRaceFlow(Race(), *play::HudCamera());
    });
  }

  static play& Race() { return *GameObject::Find("timer")->GetComponent<play>(); }
  static GameObject& Find(const std::string& name) {
    GameObject* found = GameObject::Find(name);
    if (!found) throw std::runtime_error("no active object " + name);
    return *found;
  }
  static bool HudShown(const char* name) {
    engine::Transform* t = play::HudCamera()->transform().Find(name);
    return t && t->gameObject().activeInHierarchy();
  }

  // Loads the scene and runs it past the release; the player's bike is then held by hand.
  play& Load(const std::string& scene, int level) {
    GameSettings::levelIndex = level;
    engine.LoadSceneNow(scene);
    engine.RunFor(6);
    play& race = *play::playScript;
    race.FreezeBike(true);
    return race;
  }
  // The bike a few physics steps inside the volume, then 300 m above it.
  void RideThrough(GameObject& who, GameObject& volume) {
    const Vector3 at = volume.transform().position() + Vector3{0, 1, 0};
    who.transform().SetPosition(at);
    engine.RunFrames(4);
    who.transform().SetPosition(at + Vector3{0, 300, 0});
    engine.RunFrames(3);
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
    const tracks::Group group = track == &race.track1 ? tracks::Group::A : track == &race.track2 ? tracks::Group::B
                                                                                               : tracks::Group::C;
    const float length = tracks::TrackFor(tracks::Layout::D, group).length();
    EXPECT_NEAR(checkpoints->childCount(), length / 150, 1.5) << "about every 150 m";
    EXPECT_NE(checkpoints->GetChild(0).gameObject().GetComponent<handlePosition>(), nullptr);
    EXPECT_NE((*track)->transform().Find("FallZone"), nullptr);
  }
  for (int level = 1; level <= 10; ++level) {
    if (level == scenes::kRingLevel) continue;
    engine::Transform* chain = race.levels_hurdles[static_cast<std::size_t>(level - 1)]->transform().Find("ForFinish");
    ASSERT_NE(chain, nullptr);
    for (engine::Transform* gate : chain->children()) EXPECT_NE(gate->gameObject().GetComponent<OnFinishPoint>(), nullptr);
  }
}

TEST_F(FlowScenes, TheChainedGatesOpenTheFinishAndFirstPlaceWins) {
  play& race = Load("flow_desert", 5);
  GameObject& bike = *race.myBike;
  GameObject& level = *race.levels_hurdles[4];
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
  engine.RunFor(9.6);
  EXPECT_TRUE(HudShown("level_complete_screen"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1000);
  EXPECT_EQ(PlayerPrefs::GetInt("NormalDesert5"), 1);
}

TEST_F(FlowScenes, LevelTwoRidesARingChainToItsFinish) {
  play& race = Load("flow_desert", scenes::kRingLevel);
  GameObject& level = Find("Level2");
  EXPECT_EQ(level.transform().Find("ForFinish")->childCount(), 0);
  int rings = 0;
  while (level.transform().Find("Ring (" + std::to_string(rings + 1) + ")")) ++rings;
  ASSERT_GE(rings, 2);
  for (int k = 1; k <= rings; ++k) {
    GameObject& ring = level.transform().Find("Ring (" + std::to_string(k) + ")")->gameObject();
    EXPECT_EQ(ring.tag(), k == rings ? "pointEnd" : "point");
    ASSERT_TRUE(ring.activeSelf()) << k;
    RideThrough(*race.myBike, ring);
    EXPECT_FALSE(ring.activeSelf());
  }
  EXPECT_TRUE(race.finishPoint->activeSelf());
  const std::string& story = race.storyTexts[1]->GetComponent<engine::TextLabel>()->text;
  EXPECT_NE(story.find("rings"), std::string::npos) << story;
}

TEST_F(FlowScenes, FallingOffTheTrackLoses) {
  play& race = Load("flow_desert", 3);
  RideThrough(*race.myBike, race.track3->transform().Find("FallZone")->gameObject());
  EXPECT_TRUE(GameManager::Instance().game_over);
  engine.RunFor(0.5);
  EXPECT_TRUE(HudShown("game_over_screen_1"));
}

TEST_F(FlowScenes, OlderSceneLevelFourIsWonByCatchingItsTwoSlowestRiders) {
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
    target.GetComponent<engine::Rigidbody>()->SetKinematic(true);
    target.transform().SetPosition(bike.transform().position() + bike.transform().forward() * 4.0f);
    engine.RunFor(1.6);
    EXPECT_EQ(target.tag(), "Untagged") << "caught";
    engine.RunFor(5.2);
  }
  EXPECT_EQ(race.aiBikes[6]->tag(), "enemy");
  EXPECT_TRUE(HudShown("level_complete_screen"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1000);
}

TEST_F(FlowScenes, OlderRoadSceneLevelOneIsWonByRidingItsRingsAndFillingTheBar) {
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
  engine.RunFrames(2);
  EXPECT_TRUE(goal.hitAllPoints);
  engine.RunFor(1.5 + 1.1 + 4.1);
  EXPECT_TRUE(HudShown("level_complete_screen"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), race::LevelFor(1)->reward);
}

}  // namespace
