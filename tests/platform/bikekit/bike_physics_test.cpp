// The player's bike on flat ground: engine and gears, brakes and reverse, steering and lean,
// wheels on the ground, crashes.
#include <cmath>

#include "platform/engine/log.h"
#include "tests/platform/bikekit/bike_fixture.h"

namespace engine::testing {
namespace {

// Each TEST_P below runs twice, once on box ground and once on mesh ground, and gtest builds a new
// fixture, and so a new engine, for each run.
class BikePhysicsTest : public BikeTest, public ::testing::WithParamInterface<Ground> {
 protected:
  // The ground has to exist before the test body adds a bike, or the bike would start over
  // nothing.
  void SetUp() override { MakeGround(GetParam()); }
};

float Yaw(const BikePhysics& bike) { return bike.transform().eulerAngles().y; }

TEST_P(BikePhysicsTest, StandsOnBothWheelsAndAcceleratesThroughTheGears) {
  BikePhysics& bike = Bike();
  engine.RunFor(1.0);
  EXPECT_TRUE(bike.grounded());
  EXPECT_TRUE(bike.neutral());
  EXPECT_LT(bike.speed(), 0.5f);
  EXPECT_NEAR(bike.engineRevolutions(), bike.settings.idleRPM, 50.0f);
  EXPECT_NEAR(bike.transform().position().y, BikeDrive::RideHeight(bike.settings), 0.02f) << "settled on its springs";
  bike.throttleInput = 1;
  int gear = bike.currentGear(), shifts = 0;
  float at3 = 0;
  Ride(8.0, [&] {
    EXPECT_GE(bike.currentGear(), gear);  // the automatic box only shifts up under full throttle
    shifts += bike.currentGear() != gear;
    gear = bike.currentGear();
    EXPECT_TRUE(bike.grounded());
    EXPECT_LE(bike.engineRevolutions(), bike.settings.maxRPM);
    EXPECT_GE(bike.powerShift(), 0.0f);
    EXPECT_LE(bike.powerShift(), 100.0f);
    if (std::fabs(engine.time() - 4.0) < 0.01) at3 = bike.speed();
  });
  EXPECT_FALSE(bike.neutral());
  EXPECT_GT(at3, 70.0f);  // 0 to 70 km/h in under 3 s
  EXPECT_GT(bike.speed(), 130.0f);
  EXPECT_GE(shifts, 3);
  EXPECT_NEAR(bike.transform().position().x, 0.0f, 0.5f);  // straight on
  EXPECT_LT(std::fabs(bike.drive().lean()), 1.0f);
  EXPECT_GT(bike.engineRevolutions(), bike.settings.shiftDownRPM);
}

TEST_P(BikePhysicsTest, BrakesToAStopThenReversesAndGoesForwardAgain) {
  BikePhysics& bike = Bike();
  bike.throttleInput = 1;
  Ride(10.0, [] {});
  ASSERT_GT(bike.speed(), 100.0f);
  // speed() is in km/h; dividing by 3.6 gives the m/s that the braking formula needs, so 108 km/h
  // becomes 30 m/s.
  const float v = bike.speed() / 3.6f;
  const float from = bike.transform().position().z;
  bike.throttleInput = 0;
  bike.reverseInput = -1;
  Ride(20.0, [&] {
    // The ride starts at 10 s, so the first 8 s are left for braking, when the speed is still
    // rightly above the reverse limit.
    if (engine.time() > 18) {
      EXPECT_LE(bike.speed(), bike.settings.maxReverseSpeed + 1.0f);
    }
  });
  // Braking from speed takes about v^2 / 2a; then it backs up.
  const float stopped = v * v / (2.0f * bike.settings.brakeDeceleration);
  // With v = 30 m/s and a deceleration of 10 m/s², for example, stopping takes 45 m and the limit
  // is 45 * 1.4 + 5 = 68 m. The position is read after the backing up, so the distance is net.
  EXPECT_LT(bike.transform().position().z - from, stopped * 1.4f + 5.0f);
  EXPECT_EQ(bike.currentGear(), 0);
  EXPECT_TRUE(bike.backward());
  EXPECT_NEAR(bike.speed(), bike.settings.maxReverseSpeed, 2.0f);
  bike.reverseInput = 0;
  bike.throttleInput = 1;
  Ride(4.0, [] {});
  // No ShiftUp is called here: the automatic box leaves reverse on the throttle alone.
  EXPECT_GE(bike.currentGear(), 1);
  EXPECT_FALSE(bike.backward());
  EXPECT_GT(bike.drive().forwardSpeed(), 30.0f);
}

TEST_P(BikePhysicsTest, SteersAndLeansIntoTheTurn) {
  // The two bikes start 200 m apart because Destroy frees an object only at the end of a later
  // frame, so the first may still be there when the second is made. Multiplying by side lets one
  // set of checks serve both directions.
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    BikePhysics& bike = Bike({side * 100.0f, 0.1f, 0});
    bike.throttleInput = 1;
    Ride(2.0, [] {});
    bike.throttleInput = 0.4f;
    bike.steeringInput = side;
    const float before = Yaw(bike);
    float lean = 0;
    Ride(1.5, [&] {
      EXPECT_TRUE(bike.grounded());
      lean = bike.drive().lean();
    });
    // DeltaAngle gives the short way round with its sign, so a left turn from 0 to 340 degrees
    // counts as -20 and not 340; times side -1 that is 20.
    const float turned = mathf::DeltaAngle(before, Yaw(bike));
    EXPECT_GT(turned * side, 20.0f);  // right is clockwise seen from above: yaw grows
    EXPECT_GT(lean * side, 8.0f);     // leaning into the turn
    EXPECT_LT(lean * side, bike.settings.maxLean + 1.0f);
    bike.steeringInput = 0;
    Ride(2.0, [] {});
    EXPECT_LT(std::fabs(bike.drive().lean()), 3.0f);  // straight and upright again
    Destroy(bike.gameObject());
  }
}

TEST_P(BikePhysicsTest, ReportsTheWheelsOffTheGroundUntilItLands) {
  BikePhysics& bike = Bike({0, 3, 0});
  // Three frames are far too few to fall 3 m, so the wheels must still be in the air.
  engine.RunFrames(3);
  EXPECT_FALSE(bike.grounded());
  engine.RunFor(2.0);
  EXPECT_TRUE(bike.grounded());
  EXPECT_LT(std::fabs(bike.drive().lean()), 2.0f);
  // The resting height matches the default start height in Bike(), which is why other tests begin
  // almost settled.
  EXPECT_NEAR(bike.transform().position().y, 0.1f, 0.08f);
}

TEST_P(BikePhysicsTest, ACrashedBikeFallsOverAndIgnoresTheThrottle) {
  BikePhysics& bike = Bike();
  engine.RunFor(0.5);
  bike.crash = true;
  bike.throttleInput = 1;
  engine.RunFor(3.0);
  // The dot product of two unit vectors is the cosine of the tilt: below 0.5 is more than 60
  // degrees over, and above 0.95, checked after the re-seating, is within about 18 degrees of
  // upright.
  EXPECT_LT(Vector3::Dot(bike.transform().up(), Vector3::up()), 0.5f);
  EXPECT_LT(bike.speed(), 5.0f);
  EXPECT_FALSE(bike.grounded());
  // Re-seated: the rider's pose lifts it upright and rides on.
  bike.crash = false;
  auto* body = bike.GetComponent<Rigidbody>();
  // Only the yaw is kept, which drops the roll and pitch of the fall. The throttle is still at 1
  // from before, so the bike pulls away without new input.
  body->MoveRotation(Quaternion::Euler(0, bike.transform().eulerAngles().y, 0));
  body->MovePosition(bike.transform().position() + Vector3{0, 0.5f, 0});
  engine.RunFor(3.0);
  EXPECT_GT(Vector3::Dot(bike.transform().up(), Vector3::up()), 0.95f);
  EXPECT_GT(bike.speed(), 30.0f);
}

// Knocked onto its tail (as a crash into a wall can leave it), the bike's wheels face along the
// ground, not down at it: they must not hold it up there, or it rides on in a standing wheelie.
TEST_P(BikePhysicsTest, ABikeStoodOnItsTailFallsBackOntoItsWheels) {
  for (float pitch : {-78.0f, -60.0f, 78.0f}) {
    SCOPED_TRACE(pitch);
    const Quaternion tilted = Quaternion::Euler(pitch, 0, 0);
    const BikeSettings settings;
    const Vector3 wheel = pitch < 0 ? settings.rearWheel : settings.frontWheel;
    BikePhysics& bike = Bike({pitch * 10, settings.wheelRadius + 0.05f - (tilted * wheel).y, 0});
    bike.GetComponent<Rigidbody>()->MoveRotation(tilted);
    bike.throttleInput = 1;
    engine.RunFor(6.0);
    EXPECT_TRUE(bike.grounded());
    EXPECT_LT(std::fabs(bike.transform().forward().y), 0.1f) << "still on its " << (pitch < 0 ? "tail" : "nose");
    EXPECT_GT(bike.speed(), 60.0f);
    Destroy(bike.gameObject());
  }
}

TEST_P(BikePhysicsTest, ControlOffIgnoresInputsAndSlowsToAStop) {
  BikePhysics& bike = Bike();
  bike.throttleInput = 1;
  Ride(4.0, [] {});
  // The throttle stays at 1 on purpose: the bike must slow down because the input is ignored, not
  // because it was released.
  bike.controlActive = false;
  bike.steeringInput = 1;
  const float yaw = Yaw(bike);
  engine.RunFor(15.0);
  EXPECT_LT(bike.speed(), 0.5f);
  EXPECT_LT(std::fabs(mathf::DeltaAngle(yaw, Yaw(bike))), 2.0f);
}

// The last argument names the runs Box and Mesh in place of gtest's default numbers.
INSTANTIATE_TEST_SUITE_P(OnGround, BikePhysicsTest, ::testing::Values(Ground::Box, Ground::Mesh),
                         [](const auto& info) { return info.param == Ground::Box ? "Box" : "Mesh"; });

using BikeGearbox = BikeTest;

// The alias gives these tests their own suite name without the ground parameter, so each one makes
// its ground itself.
TEST_F(BikeGearbox, ManualShiftsThroughNeutralAndReverse) {
  MakeGround(Ground::Box);
  BikePhysics& bike = Bike();
  bike.settings.automaticGearbox = false;
  bike.throttleInput = 1;
  engine.RunFor(1.0);
  EXPECT_TRUE(bike.neutral());
  EXPECT_LT(bike.speed(), 1.0f);  // in neutral the engine only revs
  EXPECT_GT(bike.engineRevolutions(), 4000.0f);
  bike.ShiftUp();
  EXPECT_FALSE(bike.neutral());
  EXPECT_EQ(bike.currentGear(), 1);
  engine.RunFor(3.0);
  EXPECT_EQ(bike.currentGear(), 1);  // no shifting by itself
  // The revs are past the shift-up point while the gear is still first, so it is the manual
  // setting that holds the gear.
  EXPECT_GT(bike.engineRevolutions(), bike.settings.shiftUpRPM);
  const float inFirst = bike.speed();
  EXPECT_GT(inFirst, 60.0f);
  bike.ShiftUp();
  engine.RunFor(3.0);
  EXPECT_EQ(bike.currentGear(), 2);
  EXPECT_GT(bike.speed(), inFirst + 10.0f);
  bike.throttleInput = 0;
  bike.reverseInput = -1;  // in manual it only brakes
  engine.RunFor(6.0);
  EXPECT_EQ(bike.currentGear(), 2);
  EXPECT_LT(bike.speed(), 0.5f);
  bike.reverseInput = 0;
  // From second, the first call goes to first and the second to neutral; one more reaches reverse.
  // Reverse reads as gear 0 with neutral() false, so gear 0 alone must not be taken for neutral.
  bike.ShiftDown();
  bike.ShiftDown();
  EXPECT_TRUE(bike.neutral());
  bike.ShiftDown();
  EXPECT_FALSE(bike.neutral());
  EXPECT_EQ(bike.currentGear(), 0);
  bike.throttleInput = 1;
  engine.RunFor(2.0);
  EXPECT_TRUE(bike.backward());
  // Calls by name reach the shifts (scene buttons bind to them).
  EXPECT_EQ(bike.gameObject().SendMessage("ShiftUp"), 1);
  EXPECT_TRUE(bike.neutral());
}

TEST_F(BikeGearbox, FrozenBikeReadsStill) {
  MakeGround(Ground::Box);
  BikePhysics& bike = Bike();
  engine.RunFor(0.5);
  bike.GetComponent<Rigidbody>()->SetKinematic(true);  // the pause freezes the bike
  bike.throttleInput = 1;
  const Vector3 at = bike.transform().position();
  engine.RunFor(2.0);
  // Compared exactly, without a tolerance: a kinematic bike must not creep at all, even at full
  // throttle.
  EXPECT_EQ(bike.transform().position(), at);
  EXPECT_LT(bike.speed(), 0.01f);
  EXPECT_FALSE(bike.grounded());
}

}  // namespace
}  // namespace engine::testing
