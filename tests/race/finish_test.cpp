// Laps, the finishing order and the result; losses by a fall and by a deadly obstacle; the
// chained gates and rings that open the finish.
#include <gtest/gtest.h>

#include <ostream>

#include "core/game_manager.h"
#include "platform/store/player_prefs.h"
#include "race/ground_checker.h"
#include "race/on_finish_point.h"
#include "race/rings_collect.h"
#include "tests/race/flow_fixture.h"

namespace race_test {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

// A level, how many riders finish before the player, and whether the player wins.
struct PlaceCase {
  int level;
  // Zero-based, so it doubles as the child index under "Positions"; the player's own place is one
  // higher. 2 riders ahead means place 3.
  int ridersAhead;
  bool wins;
  friend std::ostream& operator<<(std::ostream& out, const PlaceCase& c) {
    return out << "level " << c.level << ", place " << c.ridersAhead + 1;
  }
};

// The level comes from the test parameter already in the constructor, because the base fixture
// needs it before any scene is built.
class PlaceRule : public FlowFixture, public testing::WithParamInterface<PlaceCase> {
 protected:
  PlaceRule() : FlowFixture(GetParam().level) {}
};

// Riders cross first and raise posCounter, then the player crosses and takes the next number. That
// number alone separates a win from a loss at the given level.
TEST_P(PlaceRule, ThePlaceDecidesAndTheEndScreenFollows) {
  const PlaceCase c = GetParam();
  BuildRace();
  OpenGates();
  // Finish rides every lap of the level and picks finishOppo for the riders, as they carry a
  // VehicleAI. Distinct riders are needed because a finished one is not counted again.
  for (int i = 0; i < c.ridersAhead; ++i) Finish(rider(i));
  EXPECT_EQ(race->posCounter, c.ridersAhead);
  Finish(bike());
  ASSERT_EQ(race->posCounter, c.ridersAhead + 1) << "the player's place";

  const GameManager& manager = GameManager::Instance();
  EXPECT_EQ(manager.level_completed, c.wins);
  EXPECT_EQ(manager.game_over, !c.wins);
  EXPECT_FALSE(bike().GetComponent<engine::BikePhysics>()->controlActive);
  EXPECT_TRUE(bike().transform().Find("RotateCam")->gameObject().activeSelf());
  EXPECT_FALSE(race->bikeUI->activeSelf()) << "controls hidden";

  // A loss shows its screen 4 s later; a win lights the place at 4 s and its screen at 9.5 s.
  engine.RunFor(3.8);
  EXPECT_FALSE(HudShown("game_over_screen_1"));
  engine.RunFor(0.3);
  EXPECT_EQ(HudShown("game_over_screen_1"), !c.wins);
  // With 2 riders ahead this is child 2, the object named "place3". It is looked up through its
  // parent because it must also be found while inactive, as it stays after a loss.
  GameObject& place = GameObject::Find("Positions")->transform().GetChild(c.ridersAhead).gameObject();
  EXPECT_EQ(place.activeSelf(), c.wins);
  EXPECT_EQ(bike().transform().Find("Particles")->gameObject().activeSelf(), c.wins);
  // The waits add up to 3.8 + 0.3 + 5.2 = 9.3 s, just short of the win screen's 9.5 s. The next
  // 0.3 s reaches 9.6 s.
  engine.RunFor(5.2);
  EXPECT_FALSE(HudShown("level_complete_screen") || HudShown("game_complete_screen"));
  engine.RunFor(0.3);
  // Level 10 ends with the game's own screen instead of the level's. After a loss neither may
  // show, hence the comparison with c.wins.
  EXPECT_EQ(HudShown(c.level == 10 ? "game_complete_screen" : "level_complete_screen"), c.wins);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins") > 0, c.wins);
  // No case has more than 3 riders ahead, so rider 8 has not finished yet; only the decided race
  // can keep it from being counted.
  Finish(rider(8));
  EXPECT_EQ(race->posCounter, c.ridersAhead + 1) << "once the race is decided no rider finishes";
}

// The pairs mark where winning stops: place 3 still wins level 2 but place 4 loses, place 2 wins
// level 5 but place 3 loses, and levels 6 and 10 accept first place only.
INSTANTIATE_TEST_SUITE_P(Levels, PlaceRule,
                         testing::Values(PlaceCase{1, 2, true}, PlaceCase{2, 2, true}, PlaceCase{2, 3, false},
                                         PlaceCase{3, 1, true}, PlaceCase{5, 1, true}, PlaceCase{5, 2, false},
                                         PlaceCase{6, 0, true}, PlaceCase{6, 1, false}, PlaceCase{10, 0, true},
                                         PlaceCase{10, 1, false}));

// Level 9 is used because it has two laps, which the first test asserts before relying on it.
class TwoLaps : public FlowFixture {
 protected:
  TwoLaps() : FlowFixture(9) {}
};

TEST_F(TwoLaps, TheFirstCrossingShowsLapTwoAndTheSecondFinishes) {
  BuildRace();
  ASSERT_EQ(race->totalLaps, 2);
  OpenGates();
  // The ride ends 300 m above the gate, so the bike leaves the trigger and the next call counts as
  // a new crossing. Counting each collider would put myLap at 3 here.
  RideThrough(bike(), *race->finishPoint);
  EXPECT_EQ(race->myLap, 2) << "both colliders of the bike make one crossing";
  EXPECT_EQ(Text(GameObject::Find("CurrLap")), "2");
  EXPECT_EQ(race->posCounter, 0);
  RideThrough(bike(), *race->finishPoint);
  EXPECT_EQ(race->posCounter, 1);
  EXPECT_TRUE(GameManager::Instance().level_completed);
}

TEST_F(TwoLaps, ARiderFinishesAtItsSecondCrossingAndStandsUpright) {
  BuildRace();
  OpenGates();
  GameObject& r = rider(4);
  RideThrough(r, *race->finishOppo);
  EXPECT_EQ(r.GetComponent<CollisionScript>()->currentLap, 2);
  EXPECT_EQ(race->posCounter, 0);
  // Pitch 20 and roll 10 must be gone after the finish, while the heading of 73 degrees must
  // survive.
  r.transform().SetEulerAngles({20, 73, 10});
  RideThrough(r, *race->finishOppo);
  EXPECT_EQ(race->posCounter, 1);
  auto* car = r.GetComponent<engine::CarController>();
  EXPECT_FALSE(car->canControl);
  EXPECT_FALSE(car->enabled());
  // The fixture makes riders kinematic from the start. Releasing this one first means the check
  // below can only pass if the finish itself freezes it.
  r.GetComponent<engine::Rigidbody>()->SetKinematic(false);
  engine.RunFor(1.05);
  EXPECT_TRUE(r.GetComponent<engine::Rigidbody>()->isKinematic());
  // Where it stands (on the road under it) is checked on the real tracks (flow_scenes_test).
  const Vector3 euler = r.transform().localEulerAngles();
  EXPECT_NEAR(euler.x, 0, 1e-3);
  EXPECT_NEAR(euler.z, 0, 1e-3);
  EXPECT_NEAR(euler.y, 73, 1e-2);
  RideThrough(r, *race->finishOppo);
  EXPECT_EQ(race->posCounter, 1) << "a finished rider counts once";
}

class RidersGate : public FlowFixture {
 protected:
  RidersGate() : FlowFixture(1) {}
};

// OpenGates is left out on purpose, so the riders' gate opens by its own timer. The second
// crossing comes after 14 + 1.1 = 15.1 s, plus the few frames of the first ride.
TEST_F(RidersGate, NoRiderFinishesInTheFirstFifteenSeconds) {
  BuildRace();
  engine.RunFor(14);
  RideThrough(rider(0), *race->finishOppo);
  EXPECT_EQ(race->posCounter, 0);
  engine.RunFor(1.1);
  RideThrough(rider(0), *race->finishOppo);
  EXPECT_EQ(race->posCounter, 1);
}

class Losses : public FlowFixture {
 protected:
  Losses() : FlowFixture(4) {}

  // A solid block tagged "gameover" 3 m ahead of the bike, and the bike riding into it.
  void RideIntoObstacle(GameObject& who) {
    // The block is 1 m deep and the bike's box 2 m long, so the gap is 3 - 0.5 - 1 = 1.5 m. At 10
    // m/s contact comes after about 0.15 s, well within the 0.5 s run.
    const Vector3 at = who.transform().position() + Vector3{0, 0, 3};
    GameObject& block = GameObject::Create("Spikes");
    block.SetTag("gameover");
    block.transform().SetPosition(at);
    // The collider is left solid, unlike those made by Volume, so this covers the collision path
    // and not the trigger path.
    block.AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
    auto* body = who.GetComponent<engine::Rigidbody>();
    // A kinematic body ignores velocity, and the fixture's riders are kinematic, so this has to
    // come before SetVelocity.
    body->SetKinematic(false);
    body->SetVelocity({0, 0, 10});
    engine.RunFor(0.5);
  }
};

TEST_F(Losses, FallingIntoAZoneLoses) {
  BuildRace();
  // Released first, so that the kinematic check below shows the loss froze the bike.
  race->FreezeBike(false);
  GameObject& zone = Volume("FallZone", {0, -50, 0}, {100, 10, 100});
  zone.AddComponent<GroundChecker>();
  RideThrough(bike(), zone);
  EXPECT_TRUE(GameManager::Instance().game_over);
  EXPECT_TRUE(zone.GetComponent<GroundChecker>()->once);
  EXPECT_TRUE(bike().GetComponent<engine::Rigidbody>()->isKinematic()) << "the bike is frozen";
  engine.RunFor(0.5);
  EXPECT_TRUE(HudShown("game_over_screen_1"));
  // The fixture parks this screen at local y 15; reaching 0 shows it has moved into place, within
  // 0.5 s instead of the 4 s after a lost finish.
  EXPECT_FLOAT_EQ(Hud("game_over_screen_1")->transform().localPosition().y, 0);
}

TEST_F(Losses, AFallAfterTheWinChangesNothing) {
  BuildRace();
  OpenGates();
  Finish(bike());
  ASSERT_TRUE(GameManager::Instance().level_completed);
  GameObject& zone = Volume("FallZone", {0, -50, 0}, {100, 10, 100});
  zone.AddComponent<GroundChecker>();
  // The same ride loses the race in the test above; here the win was decided first and has to
  // stand.
  RideThrough(bike(), zone);
  EXPECT_FALSE(GameManager::Instance().game_over);
}

TEST_F(Losses, ThePlayerHittingADeadlyObstacleLoses) {
  BuildRace();
  RideIntoObstacle(bike());
  EXPECT_TRUE(GameManager::Instance().game_over);
  EXPECT_TRUE(HudShown("game_over_screen_1"));
}

// Uses the same block and speed as the player's test, so the only difference is who hits it.
TEST_F(Losses, ARiderHittingADeadlyObstacleDoesNotEndThePlayersRace) {
  BuildRace();
  RideIntoObstacle(rider(2));
  EXPECT_FALSE(GameManager::Instance().game_over);
  EXPECT_FALSE(HudShown("game_over_screen_1"));
}

class ChainedGates : public FlowFixture {
 protected:
  ChainedGates() : FlowFixture(3) {}
};

TEST_F(ChainedGates, EachGateOpensTheNextAndTheLastOpensTheFinish) {
  // The gates are created in the same build as the race, so play wakes with levels_hurdles already
  // filled. Level 3 sits at index 2.
  engine.Build([this] {
    Build();
    GameObject& hurdles = GameObject::Create("Level3Hurdles");
    GameObject& chain = GameObject::Create("ForFinish", &hurdles.transform());
    for (int i = 1; i <= 3; ++i) {
      GameObject& gate = Volume("P" + std::to_string(i), {0, 0, 100.0f * i}, {20, 6, 1});
      gate.transform().SetParent(&chain.transform());
      gate.AddComponent<OnFinishPoint>();
      // Only P1 starts active; P2 and P3 have to be opened by the gate before them.
      gate.SetActive(i == 1);
    }
    race->levels_hurdles[2] = hurdles;
  });
  // AddEnding is not used here, so the bike gets its tag and a collider by hand; without a
  // collider no trigger would notice it.
  engine.Build([this] {
    GameObject& player = *race->bikes[0];
    player.SetTag("Player");
    player.AddComponent<engine::BoxCollider>();
  });
  engine.RunFrame();
  // Searching through the parent's transform also finds inactive gates, which the checks need once
  // a gate has closed.
  auto gate = [](int i) -> GameObject& {
    return GameObject::Find("ForFinish")->transform().Find("P" + std::to_string(i))->gameObject();
  };
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(race->finishPoint->activeSelf());
    RideThrough(bike(), gate(i));
    EXPECT_FALSE(gate(i).activeSelf());
    // Gates add to the same counter as rings, so it equals the number of gates passed.
    EXPECT_EQ(GameManager::Instance().rings_collected, i);
    if (i < 3) {
      EXPECT_TRUE(gate(i + 1).activeSelf());
    }
  }
  EXPECT_TRUE(race->finishPoint->activeSelf());
}

TEST_F(ChainedGates, RingsOpenOneAnotherAndTheEndRingOpensTheFinish) {
  engine.Build([this] {
    Build();
    GameObject& rings = GameObject::Create("Level3");
    for (int k = 1; k <= 2; ++k) {
      GameObject& ring = Volume("Ring (" + std::to_string(k) + ")", {0, 0, 50.0f * k}, {8, 8, 1}, "point");
      ring.transform().SetParent(&rings.transform());
      ring.AddComponent<rings_collect>();
      ring.SetActive(k == 1);
    }
    // The end ring stands outside "Level3" and is active from the start, so it can be ridden
    // although the numbered chain stops at ring 2.
    GameObject& end = Volume("RingEnd", {0, 0, 200}, {8, 8, 1}, "pointEnd");
    end.AddComponent<rings_collect>();
    GameObject& player = *race->bikes[0];
    player.SetTag("Player");
    player.AddComponent<engine::BoxCollider>();
  });
  engine.RunFrame();
  GameObject& rings = *GameObject::Find("Level3");
  // Children keep their creation order, so child 0 is "Ring (1)". The references are taken up
  // front and stay usable when the rings turn inactive.
  GameObject& first = rings.transform().GetChild(0).gameObject();
  GameObject& second = rings.transform().GetChild(1).gameObject();
  RideThrough(bike(), first);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  EXPECT_EQ(first.GetComponent<rings_collect>()->tmpx.get(), &second);
  RideThrough(bike(), second);
  EXPECT_FALSE(second.activeSelf());
  EXPECT_FALSE(race->finishPoint->activeSelf()) << "no third ring: nothing opens";
  RideThrough(bike(), *GameObject::Find("RingEnd"));
  EXPECT_TRUE(race->finishPoint->activeSelf());
}

}  // namespace
}  // namespace race_test
