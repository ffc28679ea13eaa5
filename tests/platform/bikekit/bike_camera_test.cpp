// The follow camera's pose: behind the bike, or in front looking back, catching up smoothly.
#include "platform/bikekit/bike_camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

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

  follow.reverseView = true;
  engine.RunFrame();
  const float firstFrame = cam.transform().position().x;
  EXPECT_GT(firstFrame, 5.0f);
  EXPECT_LT(firstFrame, 14.0f);  // on its way, not there at once
  engine.RunFor(2.0);
  ExpectNear(cam.transform().position(), {15, 2, 20}, 0.01f);
  EXPECT_LT(cam.transform().forward().x, -0.9f);  // looking back at the bike

  follow.target = nullptr;
  bike.transform().SetPosition({100, 0, 0});
  engine.RunFrame();
  ExpectNear(cam.transform().position(), {15, 2, 20}, 0.01f);
}

}  // namespace
}  // namespace engine::testing
