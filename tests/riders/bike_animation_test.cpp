// The player's rider: crashes into obstacles, kick hits, the re-seat after RestTime and what the
// rider's animator is fed.
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/physics/box_collider.h"
#include "tests/riders/rider_fixture.h"

namespace riders_test {
namespace {

// At 50 frames per second every frame has one physics step, so the speed the pose reads is the
// one Drive sets.
class PlayerRiderTest : public RiderTest {
 protected:
  PlayerRiderTest() : RiderTest(50) {}

  // The player's rider on its bike at the origin, and a wall just ahead of the crash probe.
  Rig BuildWithWall() {
    Rig r;
    engine.Build([&] {
      r = MakeRider("bike", true, {});
      GameObject& wall = GameObject::Create("Wall");
      wall.transform().SetPosition({0, 0, 2.6f});
      wall.AddComponent<BoxCollider>().SetSize({4, 3, 2});
    });
    return r;
  }

  static bool Down(const Rig& r) {
    return !r.animator->enabled() && !r.pelvis->isKinematic() && r.pelvisBox->enabled() &&
           r.bike->GetComponent<BikePhysics>()->crash;
  }
  static bool Seated(const Rig& r) {
    return r.animator->enabled() && r.pelvis->isKinematic() && !r.pelvisBox->enabled() &&
           r.root->parent() == r.seat.get() && Near(r.root->localPosition(), {0, 0.05f, -0.1f}) &&
           r.bike->CompareTag("Player");
  }
};

TEST_F(PlayerRiderTest, TheFirstFrameSeatsTheRider) {
  Rig r = BuildRider("bike", true);
  EXPECT_FALSE(r.pelvis->isKinematic());  // created with the ragdoll on
  engine.RunFrame();
  EXPECT_TRUE(Seated(r));
  EXPECT_FALSE(r.bike->GetComponent<BikePhysics>()->crash);
}

struct CrashCase {
  const char* name;
  float kmh;
  bool raceWon;
  bool switches;  // the sound and vibration settings
  bool crashes;
};

class CrashTest : public PlayerRiderTest, public testing::WithParamInterface<CrashCase> {};

TEST_P(CrashTest, HittingSomethingAboveFiftyThrowsTheRiderOff) {
  const CrashCase c = GetParam();
  GameSettings::sound = GameSettings::vibration = c.switches;
  GameManager::Instance().level_completed = c.raceWon;
  Rig r = BuildWithWall();
  Drive(r, c.kmh, 3);
  ASSERT_EQ(Down(r), c.crashes);
  if (!c.crashes) {
    EXPECT_TRUE(Seated(r));
    return;
  }
  EXPECT_EQ(r.root->parent(), nullptr);
  EXPECT_TRUE(r.bike->CompareTag("Untagged"));
  EXPECT_FLOAT_EQ(r.pose->timer, r.pose->RestTime);
  EXPECT_EQ(r.pose->crashSound->isPlaying(), c.switches);
  EXPECT_EQ(device().vibrations(), c.switches ? 1 : 0);  // only when it leaves the bike
}

INSTANTIATE_TEST_SUITE_P(Speeds, CrashTest,
                         testing::Values(CrashCase{"AtFifty", 50, false, true, false},
                                         CrashCase{"AboveFifty", 50.5f, false, true, true},
                                         CrashCase{"QuietSettings", 80, false, false, true},
                                         CrashCase{"RaceWon", 80, true, true, false}),
                         [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerRiderTest, ItsOwnBikeIsNoObstacle) {
  Rig r = BuildRider("bike", true);
  auto& fairing = GameObject::Create("Fairing", &r.bike->transform());
  fairing.transform().SetLocalPosition({0, 0.7f, 1.4f});
  fairing.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  Drive(r, 80, 3);
  EXPECT_TRUE(Seated(r));
}

TEST_F(PlayerRiderTest, CrashedRiderIsReseatedUprightAfterRestTime) {
  Rig r = BuildWithWall();
  Drive(r, 60, 2);
  ASSERT_TRUE(Down(r));
  const double crashedAt = engine.time();
  r.bikeBody->SetVelocity({});
  r.bikeBody->SetAngularVelocity({});
  r.bikeBody->SetFreezeRotation(true);  // lies as it is put, whatever the fallen bike's torques
  r.bike->transform().SetPosition({0, 0, -5});  // clear of the wall
  r.bike->transform().SetEulerAngles({0, 40, 80});

  RunTo(crashedAt + r.pose->RestTime - 0.05);
  EXPECT_TRUE(Down(r));
  EXPECT_EQ(r.root->parent(), nullptr);
  RunTo(crashedAt + r.pose->RestTime + 0.01);
  EXPECT_TRUE(Seated(r));
  EXPECT_FALSE(r.bike->GetComponent<BikePhysics>()->crash);
  engine.RunFrame();  // the lift and the turn upright act at the next step
  EXPECT_GT(r.bikeBody->velocity().y, 0.5f);
  const Transform& bike = r.bike->transform();
  EXPECT_LT(Vector3::Angle(bike.up(), Vector3::up()), 0.1f);
  EXPECT_NEAR(bike.eulerAngles().y, 40.0f, 0.1f);
}

TEST_F(PlayerRiderTest, AKickHitFellsTheRiderOnTheNextFrameWithoutLeavingTheBike) {
  Rig r = BuildRider("bike", true);
  RunTo(1);
  r.pose->ActiveRagdoll();
  EXPECT_TRUE(r.pose->hited);
  EXPECT_FALSE(Down(r));
  engine.RunFrame();
  EXPECT_FALSE(r.pose->hited);
  EXPECT_TRUE(Down(r));
  EXPECT_FLOAT_EQ(r.pose->timer, r.pose->RestTime);
  EXPECT_EQ(r.root->parent(), r.seat.get());
  EXPECT_TRUE(r.bike->CompareTag("Player"));
  EXPECT_FALSE(r.pose->crashSound->isPlaying());
  EXPECT_EQ(device().vibrations(), 0);

  RunTo(3);
  r.pose->ActiveRagdoll();  // a further kick while down starts the count again
  engine.RunFrame();
  const double again = engine.time();
  RunTo(again + r.pose->RestTime - 0.05);
  EXPECT_TRUE(Down(r));
  RunTo(again + r.pose->RestTime + 0.01);
  EXPECT_TRUE(Seated(r));
}

// Ground under the bike, which rides on its wheels.
class FeedTest : public PlayerRiderTest {
 protected:
  Rig BuildOnGround() {
    Rig r;
    engine.Build([&] {
      r = MakeRider("bike", true, {0, 0.1f, 0});
      GameObject& ground = GameObject::Create("Ground");
      ground.transform().SetPosition({0, -1, 0});
      ground.AddComponent<BoxCollider>().SetSize({400, 2, 400});
    });
    r.bikeBody->SetUseGravity(true);
    return r;
  }
};

TEST_F(FeedTest, AnimatorGetsSpeedSteeringAndGroundedWithAGraceInTheAir) {
  Rig r = BuildOnGround();
  auto& bike = *r.bike->GetComponent<BikePhysics>();
  RunTo(1);
  ASSERT_TRUE(bike.grounded());
  const Animator& a = *r.animator;
  EXPECT_TRUE(a.GetBool("grounded"));
  EXPECT_FLOAT_EQ(a.GetFloat("speed"), bike.speed());

  // Slow: the steering is not passed on.
  bike.steeringInput = 0.7f;
  engine.RunFrame();
  EXPECT_FLOAT_EQ(a.GetFloat("right"), 0.0f);

  // Lifted into the air: "grounded" holds for 0.2 s.
  const double lifted = engine.time();
  auto hold = [&] {
    r.bike->transform().SetPosition({0, 5, 0});
    r.bikeBody->SetVelocity({0, 0, 0});
    engine.RunFrame();
  };
  while (engine.time() < lifted + 0.15) hold();
  EXPECT_FALSE(bike.grounded());
  EXPECT_TRUE(a.GetBool("grounded"));
  while (engine.time() < lifted + 0.3) hold();
  EXPECT_FALSE(a.GetBool("grounded"));
}

TEST_F(PlayerRiderTest, SteeringIsPassedOnAboveFiftyWhileGroundedAndEasesOffOtherwise) {
  Rig r = BuildRider("bike", true);
  auto& bike = *r.bike->GetComponent<BikePhysics>();
  bike.steeringInput = 0.7f;
  Drive(r, 60, 1);  // grounded still holds from the start: passed on
  EXPECT_FLOAT_EQ(r.animator->GetFloat("right"), 0.7f);
  EXPECT_NEAR(r.animator->GetFloat("speed"), 60.0f, 1e-4f);
  EXPECT_FALSE(r.animator->GetBool("grounded"));  // no ground under this bike
  Drive(r, 60, 1);  // airborne now: eases towards 0 at 10 per second
  EXPECT_NEAR(r.animator->GetFloat("right"), 0.5f, 1e-4f);
  Drive(r, 60, 3);
  EXPECT_FLOAT_EQ(r.animator->GetFloat("right"), 0.0f);
}

}  // namespace
}  // namespace riders_test
