// Position checkpoints and the wrong-way warning.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "race/check_direction.h"
#include "race/handle_position.h"
#include "tests/race/flow_fixture.h"

namespace race_test {
namespace {

using engine::GameObject;
using engine::Vector3;

class Checkpoints : public FlowFixture {
 protected:
  // The default lets GoogleTest construct the fixture without arguments, while SecondLap passes a
  // level with two laps.
  explicit Checkpoints(int level = 1) : FlowFixture(level) {}

  // The checkpoint joins a race that is already running, 500 m along z and so well away from the
  // gates at the origin.
  void SetUp() override {
    BuildRace();
    checkpoint = &Volume("Checkpoint", {0, 0, 500}, {30, 10, 1});
    checkpoint->AddComponent<handlePosition>();
  }
  // Reads through the checkpoint pointer at every call, so a test that points it at a new volume
  // gets that volume's count.
  handlePosition& counts() { return *checkpoint->GetComponent<handlePosition>(); }
  std::string shown() { return race->posText->text; }

  GameObject* checkpoint = nullptr;
};

// The count goes 1, 2, 3 with the player third, and repeated passes leave it there. Rider 2 then
// makes it 4, yet the label keeps 3, because only the player's own pass writes it.
TEST_F(Checkpoints, EachBikeCountsOnceAndThePlayerSeesItsPlace) {
  RideThrough(rider(0), *checkpoint);
  RideThrough(rider(1), *checkpoint);
  EXPECT_EQ(shown(), "");
  RideThrough(bike(), *checkpoint);  // the bike and its rider: two colliders
  EXPECT_EQ(counts().counter, 3);
  EXPECT_EQ(shown(), "3");
  RideThrough(bike(), *checkpoint);
  RideThrough(rider(0), *checkpoint);
  EXPECT_EQ(counts().counter, 3);
  EXPECT_EQ(shown(), "3");
  RideThrough(rider(2), *checkpoint);
  EXPECT_EQ(counts().counter, 4);
  EXPECT_EQ(shown(), "3") << "a rider passing changes only the count";
}

class SecondLap : public Checkpoints {
 protected:
  SecondLap() : Checkpoints(9) {}
};

// The count reaches 3 while the riders are on lap one. The player's pass on lap two empties it and
// counts as 1, and rider 0, also on lap two by then, becomes 2. Without the reset flag its pass
// would empty the count again.
TEST_F(SecondLap, TheFirstBikeOnItsSecondLapStartsTheCountAfresh) {
  RideThrough(rider(0), *checkpoint);
  RideThrough(bike(), *checkpoint);
  EXPECT_EQ(shown(), "2");
  OpenGates();
  RideThrough(bike(), *race->finishPoint);
  ASSERT_EQ(race->myLap, 2);
  RideThrough(rider(1), *checkpoint);
  EXPECT_EQ(counts().counter, 3) << "a rider still on its first lap";
  RideThrough(bike(), *checkpoint);
  EXPECT_TRUE(counts().reset);
  EXPECT_EQ(counts().counter, 1);
  EXPECT_EQ(shown(), "1");
  RideThrough(rider(0), *race->finishOppo);
  RideThrough(rider(0), *checkpoint);
  EXPECT_EQ(counts().counter, 2) << "emptied once only";
}

TEST_F(Checkpoints, FirstReachedFacingTheWrongWayItStaysSuspendedUntilThePlayerLeavesFacingRight) {
  struct Case {
    const char* name;
    bool wrongWay;  // else the follow camera looks back
  };
  for (const Case c : {Case{"wrong way", true}, Case{"reverse view", false}}) {
    SCOPED_TRACE(c.name);
    // Each case gets a new checkpoint at its own distance, so neither the first one at 500 nor the
    // other case can affect its count.
    checkpoint = &Volume("Checkpoint", {0, 0, c.wrongWay ? 800.0f : 1100.0f}, {30, 10, 1});
    checkpoint->AddComponent<handlePosition>();
    auto& follow = *race->m_camera->GetComponent<engine::BikeCamera>();
    if (c.wrongWay) {
      // The player reaches it first, and also leaves it, facing the wrong way.
      GameManager::Instance().wrongWay = true;
      // The flag stays set for the whole ride, so the player also leaves facing the wrong way and
      // the suspension is not lifted.
      RideThrough(bike(), *checkpoint);
      GameManager::Instance().wrongWay = false;
    } else {
      follow.reverseView = true;
      RideThrough(rider(5), *checkpoint);
      follow.reverseView = false;
    }
    EXPECT_TRUE(counts().doNothing);
    RideThrough(rider(0), *checkpoint);
    EXPECT_EQ(counts().counter, 0) << "suspended";
    // Leaving is what lifts the suspension, so the player has to pass right through. Rider 0,
    // ignored a moment ago, is counted at its next pass.
    RideThrough(bike(), *checkpoint);
    EXPECT_FALSE(counts().doNothing) << "the player left facing the right way";
    RideThrough(rider(0), *checkpoint);
    EXPECT_EQ(counts().counter, 1);
  }
}

class WrongWay : public FlowFixture {};

TEST_F(WrongWay, MoreThanNinetyDegreesFromTheLastRoutePointWarns) {
  BuildRace();
  GameObject& warning = GameObject::Create("WrongWay");
  auto& direction = bike().AddComponent<checkDirection>();
  direction.wrongWayText = warning;
  GameObject& point = Volume("AIPoint", {0, 0, 300}, {30, 10, 2}, "AIPoint");
  // A heading of 30 degrees tells an angle measured from the point apart from one measured from
  // the world's axis, which would be 30 off in the cases below.
  point.transform().SetEulerAngles({0, 30, 0});
  engine.RunFrame();
  EXPECT_TRUE(warning.activeSelf()) << "nothing happens before a point is known";
  RideThrough(bike(), point);
  ASSERT_EQ(direction.lastCheckPoint.get(), &point);

  struct Case {
    float yawAwayFromPoint;
    int angle;
    bool wrong;
  };
  // The angle is kept in whole degrees without a sign, and only more than 90 is wrong. So 90.4
  // becomes 90 and passes, 91 warns, and a turn of -135 counts as 135.
  const Case cases[] = {{0, 0, false}, {90.4f, 90, false}, {91, 91, true}, {180, 180, true}, {-135, 135, true},
                        {-45, 45, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yawAwayFromPoint);
    bike().transform().SetEulerAngles({0, 30 + c.yawAwayFromPoint, 0});
    engine.RunFrame();
    EXPECT_EQ(direction.angle, c.angle);
    EXPECT_EQ(warning.activeSelf(), c.wrong);
    EXPECT_EQ(GameManager::Instance().wrongWay, c.wrong);
  }
}

}  // namespace
}  // namespace race_test
