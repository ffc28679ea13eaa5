// The chase camera: behind the bike or in front looking back, the bike held at a steady size and
// place on screen at any speed, on a straight and in a bend, and kept clear of other riders.
#include "platform/bikekit/bike_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace engine::testing {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(BikeCamera, FollowsBehindOrInFrontLookingAtTheBike) {
  Engine engine;
  GameObject& bike = GameObject::Create("bike");
  bike.transform().SetPosition({10, 0, 20});
  bike.transform().SetEulerAngles({0, 90, 15});  // heading +x, leaning: the camera ignores the lean
  GameObject& cam = GameObject::Create("cam");
  auto& follow = cam.AddComponent<BikeCamera>();
  follow.target = &bike.transform();
  follow.Snap();
  ExpectNear(cam.transform().position(), {5, 2, 20}, 1e-3f);
  ExpectNear(cam.transform().forward(), (Vector3{10, 1, 20} - Vector3{5, 2, 20}).normalized(), 1e-3f);

  // Reverse view swings round the rider at its distance, never through him.
  follow.reverseView = true;
  float closest = 100;
  for (int frame = 0; frame < 120; ++frame) {
    engine.RunFrame();
    Vector3 away = cam.transform().position() - bike.transform().position();
    away.y = 0;
    closest = std::min(closest, away.magnitude());
  }
  EXPECT_NEAR(closest, 5.0f, 0.01f);
  ExpectNear(cam.transform().position(), {15, 2, 20}, 0.05f);
  EXPECT_LT(cam.transform().forward().x, -0.9f);  // looking back at the bike

  follow.target = nullptr;
  bike.transform().SetPosition({100, 0, 0});
  engine.RunFrame();
  ExpectNear(cam.transform().position(), {15, 2, 20}, 0.05f);
}

// The race's follow camera on eye, behind bike; keeping clear of other riders when asked.
void RaceFollow(GameObject& eye, GameObject& bike, bool keepClear) {
  auto& follow = eye.AddComponent<BikeCamera>();
  follow.target = &bike.transform();
  follow.distance = 5.5f;
  follow.height = 2.1f;
  follow.lookHeight = 1.1f;
  if (keepClear) {
    follow.clearance = 1.0f;
    follow.sightClearance = 0.45f;
  }
  follow.Snap();
}

// Where the bike shows on a 1280x720 screen: from its wheels to the rider's helmet.
struct OnScreen {
  float centreX, bottom, top;
};

struct Ride {
  const char* name;
  float kmh;
  float bendRadius;  // 0: a straight
};

class BikeCameraHold : public ::testing::TestWithParam<Ride> {
 protected:
  ~BikeCameraHold() override { Screen::SetSize(1280, 720); }
};

// The race's follow camera on a bike ridden for 4 s at a steady speed, then projected.
OnScreen Hold(const Ride& ride) {
  Screen::SetSize(1280, 720);
  Engine engine;
  GameObject& bike = GameObject::Create("bike");
  GameObject& eye = GameObject::Create("eye");
  auto& camera = eye.AddComponent<Camera>();
  RaceFollow(eye, bike, false);
  const float speed = ride.kmh / 3.6f;
  float travelled = 0;
  for (int frame = 0; frame < 240; ++frame) {
    travelled += speed / 60.0f;
    if (ride.bendRadius > 0) {
      const float angle = travelled / ride.bendRadius;  // a left-hand circle about the origin
      bike.transform().SetPosition({ride.bendRadius * std::cos(angle), 0, ride.bendRadius * std::sin(angle)});
      bike.transform().SetEulerAngles({0, -angle * 57.29578f, 0});
    } else {
      bike.transform().SetPosition({0, 0, travelled});
    }
    engine.RunFrame();
  }
  const Vector3 wheels = camera.WorldToScreenPoint(bike.transform().position());
  const Vector3 helmet = camera.WorldToScreenPoint(bike.transform().position() + Vector3{0, 1.7f, 0});
  EXPECT_GT(wheels.z, 3.0f) << "the camera stays clear of the rider";
  return {wheels.x / 1280.0f, wheels.y / 720.0f, helmet.y / 720.0f};
}

TEST_P(BikeCameraHold, KeepsTheBikeLargeCentralAndAboveTheGauge) {
  const OnScreen at = Hold(GetParam());
  const OnScreen rest = Hold({"rest", 0, 0});
  EXPECT_NEAR(at.centreX, 0.5f, 0.08f);
  EXPECT_GT(at.bottom, 0.3f) << "the speed gauge fills the bottom quarter";
  EXPECT_LT(at.top, 0.8f);
  const float size = at.top - at.bottom, restSize = rest.top - rest.bottom;
  EXPECT_GT(size, 0.2f);
  EXPECT_GT(size, 0.8f * restSize) << "a little smaller at speed, never a dot";
  EXPECT_LE(size, restSize * 1.01f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BikeCameraHold,
                         ::testing::Values(Ride{"rest", 0, 0}, Ride{"kmh100", 100, 0}, Ride{"kmh240", 240, 0},
                                           Ride{"bend", 120, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bike as the race builds one: a frame box on a body, its seated rider (1.9 m tall) without
// a solid collider of his own.
GameObject& RaceBike(const char* name, Vector3 at) {
  GameObject& bike = GameObject::Create(name);
  bike.transform().SetPosition(at);
  bike.AddComponent<Rigidbody>().SetKinematic(true);
  auto& frame = bike.AddComponent<BoxCollider>();
  frame.SetCenter({0, 0.78f, 0});
  frame.SetSize({0.45f, 0.55f, 1.7f});
  return bike;
}

// Metres from point to the bike and its seated rider, 0 inside them.
float Outside(const GameObject& bike, Vector3 point) {
  const Vector3 local = point - bike.transform().position();
  const float dx = std::max(std::fabs(local.x) - 0.3f, 0.0f), dz = std::max(std::fabs(local.z) - 0.85f, 0.0f);
  const float dy = std::max({local.y - 1.9f, -local.y, 0.0f});
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

struct Blocker {
  const char* name;
  Vector3 from, velocity;  // the other rider's place beside the player's bike, and its speed
};

class BikeCameraClear : public ::testing::TestWithParam<Blocker> {
 protected:
  ~BikeCameraClear() override { Screen::SetSize(1280, 720); }
};

// The race's follow camera behind a bike at rest while another rider stands or rides past: the
// camera never comes into him, and at the end sees the bike whole and unhidden.
TEST_P(BikeCameraClear, StaysOutOfOtherRidersAndKeepsTheBikeInView) {
  const Blocker& blocker = GetParam();
  Screen::SetSize(1280, 720);
  Engine engine;
  GameObject& bike = RaceBike("bike", {0, 0, 0});
  GameObject& other = RaceBike("other", blocker.from);
  GameObject& eye = GameObject::Create("eye");
  auto& camera = eye.AddComponent<Camera>();
  RaceFollow(eye, bike, true);
  float nearest = 100, steepest = 0;
  Vector3 last = eye.transform().position();
  for (int frame = 0; frame < 180; ++frame) {
    other.transform().SetPosition(blocker.from + blocker.velocity * (frame / 60.0f));
    engine.RunFrame();
    const Vector3 at = eye.transform().position();
    nearest = std::min(nearest, Outside(other, at));
    steepest = std::max(steepest, (at - last).magnitude());
    last = at;
  }
  EXPECT_GT(nearest, 0.1f) << "the camera came into the other rider";
  EXPECT_LT(steepest, 0.5f) << "the camera jumped";
  const Vector3 at = eye.transform().position();
  EXPECT_GT(Outside(bike, at), 0.5f) << "the camera is in the player's own rider";
  for (const Vector3 point : {Vector3{0, 0, -0.85f}, Vector3{0, 0, 0.85f}, Vector3{0, 1.7f, 0}}) {
    const Vector3 seen = camera.WorldToScreenPoint(point);
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_TRUE(seen.x > 0 && seen.x < 1280 && seen.y > 0 && seen.y < 720) << "cut off: " << seen.x << ", " << seen.y;
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(at, Vector3{0, 0.8f, 0} - at, 20, &hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "bike") << "the bike is hidden";
}

INSTANTIATE_TEST_SUITE_P(
    Riders, BikeCameraClear,
    ::testing::Values(Blocker{"between", {0, 0, -3}, {}}, Blocker{"besideTheCamera", {0.9f, 0, -5.4f}, {}},
                      Blocker{"onTheCamera", {0, 0, -5.5f}, {}}, Blocker{"passing", {1.2f, 0, -14}, {0, 0, 8}}, Blocker{"passingClose", {0.9f, 0, -14}, {0, 0, 8}},
                      Blocker{"crossing", {-6, 0, -4}, {5, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
