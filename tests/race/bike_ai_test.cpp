// The computer riders' own driver on a bike of the motorbike kit: refreshes, the heading rule,
// the stuck turn, the trigger pulses and standing still while the race is paused or over.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_manager.h"
#include "core/statics.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "race/bike_ai.h"
#include "tests/race/bike_ground.h"

namespace race_test {
namespace {

using engine::GameObject;
using engine::Vector3;

class BikeAITest : public testing::Test {
 protected:
  // 50 frames a second: one physics step per frame.
  BikeAITest() : engine(std::make_unique<engine::VirtualClock>(50)) { statics::ResetAll(); }

  // A rider at position facing yaw, on flat ground; kinematic riders stay where they are put.
  BikeAI& Rider(Vector3 position, float yaw, bool kinematic) {
    // Set inside the lambda and dereferenced right after Build, so Build must have run the lambda
    // by the time it returns. The ground is made only if there is none yet, which lets several
    // riders share it.
    BikeAI* ai = nullptr;
    engine.Build([&] {
      if (!GameObject::Find("ground")) FlatGround();
      engine::BikePhysics& bike = BikeOnGround("rider", position, yaw);
      bike.GetComponent<engine::Rigidbody>()->SetKinematic(kinematic);
      ai = &bike.gameObject().AddComponent<BikeAI>();
    });
    return *ai;
  }
  // A trigger box 6 m across tagged tag at position facing yaw (a route point when tagged "AIPoint").
  engine::Transform& Marker(const char* tag, Vector3 position, float yaw = 0) {
    engine::Transform* marker = nullptr;
    engine.Build([&] {
      GameObject& object = GameObject::Create(std::string(tag) + " marker");
      object.SetTag(tag);
      object.transform().SetPosition(position);
      object.transform().SetEulerAngles({0, yaw, 0});
      auto& box = object.AddComponent<engine::BoxCollider>();
      box.SetSize({6, 4, 2});
      box.SetTrigger(true);
      marker = &object.transform();
    });
    return *marker;
  }
  // Puts a kinematic rider inside a marker; the trigger fires on the next step.
  void RideInto(BikeAI& ai, const engine::Transform& marker) {
    ai.transform().SetPosition(marker.position());
    engine.RunFrame();
  }
  static float Yaw(const BikeAI& ai) { return ai.transform().eulerAngles().y; }
  static engine::BikePhysics& Bike(const BikeAI& ai) { return *ai.GetComponent<engine::BikePhysics>(); }

  engine::Engine engine;
  engine::LogCapture log{true};  // the driver's "Angle" lines are debug lines
};

TEST_F(BikeAITest, FullThrottleAndTheDistanceToThePointIsRefreshedEveryFiftySteps) {
  BikeAI& ai = Rider({0, 0, 0}, 0, false);
  ai.pointsAI = {Marker("AIPoint", {0, 0, 300})};
  // One step short of the refresh; the single frame further down is the fiftieth, which sets dist
  // and starts count again from 0.
  engine.RunFrames(49);
  EXPECT_EQ(ai.count, 49);
  EXPECT_EQ(ai.dist, 0) << "no refresh yet";
  EXPECT_EQ(Bike(ai).throttleInput, 1);
  engine.RunFrame();
  EXPECT_EQ(ai.count, 0);
  const float refreshed = ai.dist;
  EXPECT_NEAR(refreshed, 300 - ai.transform().position().z, 0.5f) << "measured at the start of the step";
  engine.RunFrames(30);
  // The bike must really be moving, or an unchanged distance would prove nothing.
  ASSERT_GT(Bike(ai).speed(), 20);
  EXPECT_EQ(ai.dist, refreshed) << "between refreshes the last distance stands";
  // With the 30 frames before, these make 50 steps, so the second refresh has just happened.
  engine.RunFrames(20);
  EXPECT_LT(ai.dist, refreshed - 5);
}

TEST_F(BikeAITest, AStoppedBikeTurnsThirtyDegreesOnTheSpotEachSecondUnlessKinematic) {
  for (bool kinematic : {false, true}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    // The first rider is not destroyed, so the kinematic one stands 50 m to the side.
    BikeAI& ai = Rider({kinematic ? 50.0f : 0.0f, 0, 0}, 0, kinematic);
    ai.pointsAI = {Marker("AIPoint", {0, 0, 500})};
    Bike(ai).controlActive = false;  // it gets its throttle, but stays where it stands
    // The yaw is read halfway between refreshes, at steps 25, 75 and 125. The turns come at steps
    // 50 and 100, so the dynamic bike reads 0, 30 and 60 degrees.
    engine.RunFrames(25);
    EXPECT_NEAR(Yaw(ai), 0, 0.5f);
    engine.RunFrames(50);
    EXPECT_NEAR(Yaw(ai), kinematic ? 0 : 30, 0.5f);
    engine.RunFrames(50);
    EXPECT_NEAR(Yaw(ai), kinematic ? 0 : 60, 0.5f);
    EXPECT_LT(Bike(ai).speed(), 1);
  }
}

TEST_F(BikeAITest, NearAPointAHeadingDifferenceBeyondThreeHundredDegreesIsAHardTurn) {
  struct Case {
    float own, point;
    float steering, throttle;
    bool hardTurn;
  };
  const Case cases[] = {
      {90, 90, 0, 1, false},      {350, 50, 0, 1, false},  // exactly 300 counts as aligned
      {355, 50, 1, 0.2f, true},   {50, 350, 0, 1, false},  // exactly -300
      {10, 320, -1, 0.2f, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "own " << c.own << ", point " << c.point);
    x += 20;
    BikeAI& ai = Rider({x, 0, 0}, c.own, true);
    ai.pointsAI = {Marker("AIPoint", {x, 0, 60}, c.point)};
    Bike(ai).steeringInput = 0.5f;
    engine.RunFrame();  // the distance is 0 until the first refresh: near
    EXPECT_NEAR(ai.angle, c.own - c.point, 0.01f);
    EXPECT_EQ(Bike(ai).steeringInput, c.steering);
    EXPECT_FLOAT_EQ(Bike(ai).throttleInput, c.throttle);
    EXPECT_EQ(ai.notCount, c.hardTurn);
  }
  EXPECT_TRUE(log.Contains("debug: Angle "));
}

TEST_F(BikeAITest, AHardTurnHoldsTheRefreshesUntilTheNextRoutePointWhichCanBeTheFirstAgain) {
  // 355 against the first marker's 50 gives 305, a hard turn; the second marker faces 355 like the
  // rider, so after it becomes the target the difference is 0.
  BikeAI& ai = Rider({0, 0, 0}, 355, true);
  engine::Transform& first = Marker("AIPoint", {0, 0, 60}, 50);
  engine::Transform& second = Marker("AIPoint", {40, 0, 60}, 355);
  ai.pointsAI = {first, second};
  // Passes steps 50 and 100, where refreshes would otherwise have set count back to 0.
  engine.RunFrames(120);
  EXPECT_TRUE(ai.notCount);
  EXPECT_EQ(ai.count, 120) << "no refresh during the turn";
  EXPECT_FLOAT_EQ(Bike(ai).throttleInput, 0.2f);

  RideInto(ai, first);
  EXPECT_EQ(ai.ind, 1);
  EXPECT_FALSE(ai.notCount);
  // Reaching the point ends the hold but does not refresh by itself; these are the steps still
  // missing to 150.
  engine.RunFrames(150 - ai.count);
  EXPECT_EQ(ai.count, 0) << "refreshed at the next multiple of 50";
  EXPECT_EQ(Bike(ai).throttleInput, 1);
  // The rider still stands in the first marker, 40 m beside the second.
  EXPECT_NEAR(ai.dist, 40, 0.1f) << "measured to the second point";

  RideInto(ai, second);
  EXPECT_EQ(ai.ind, 0) << "after the last point the route starts again";
}

TEST_F(BikeAITest, RightAndLeftTriggersPulseTheSteeringForOneSecondEach) {
  BikeAI& ai = Rider({0, 0, 0}, 0, true);  // no route points: nothing else steers
  engine::Transform& right = Marker("Right", {0, 0, 100});
  engine::Transform& left = Marker("Left", {20, 0, 100});
  engine::Transform& other = Marker("Finish", {40, 0, 100});
  engine.RunFrame();
  RideInto(ai, right);
  EXPECT_EQ(Bike(ai).steeringInput, 1);
  engine.RunFrames(24);
  RideInto(ai, left);
  EXPECT_EQ(Bike(ai).steeringInput, -1);
  RideInto(ai, other);
  EXPECT_EQ(Bike(ai).steeringInput, -1) << "other tags change nothing";
  // The right pulse began 24 + 1 + 1 + 24 = 50 steps ago, a full second, so its stop is due now,
  // although the left pulse is only half as old.
  engine.RunFrames(24);
  EXPECT_EQ(Bike(ai).steeringInput, 0) << "the first pulse's StopSteer is not cancelled by the second";
}

TEST_F(BikeAITest, NothingHappensWhileTheRaceIsPausedLostOrWon) {
  bool GameManager::*flags[] = {&GameManager::pause, &GameManager::game_over, &GameManager::level_completed};
  for (bool GameManager::*flag : flags) {
    statics::ResetAll();
    GameManager::Instance().*flag = true;
    BikeAI& ai = Rider({0, 0, 0}, 0, false);
    ai.pointsAI = {Marker("AIPoint", {0, 0, 500})};
    Bike(ai).controlActive = false;
    engine.RunFrames(120);
    EXPECT_EQ(ai.count, 0);
    EXPECT_NEAR(Yaw(ai), 0, 0.5f) << "no refresh, so no turn";
    Destroy(ai.gameObject());
  }
}

}  // namespace
}  // namespace race_test
