/*
 * Pins down the conventions of the vector, quaternion, matrix and angle code, comparing results
 * with known values or with the same rotation built another way. Rotations are judged by what they
 * do to a vector, since different quaternions or Euler triples can turn everything alike.
 * ExpectNear compares vectors component by component within a small tolerance.
 */
#include "platform/engine/math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, YawTurnsForwardTowardsRight) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), {0, -1, 0});  // pitch down
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Math, EulerAppliesZThenXThenY) {
  // Three different angles and a vector off every axis, so that a wrong order would show. In the
  // product the rightmost factor acts first.
  Quaternion q = Quaternion::Euler(30, 40, 50);
  Quaternion composed =
      Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
      Quaternion::AngleAxis(50, Vector3::forward());
  Vector3 v{0.3f, -0.7f, 0.2f};
  ExpectNear(q * v, composed * v);
}

TEST(Math, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 180, 90}, {80, 300, 10}, {0, 358.978f, 0}, {45, 0, 270}};
  for (Vector3 e : cases) {
    Vector3 back = Quaternion::Euler(e).eulerAngles();
    Vector3 v{0.1f, 0.5f, 0.9f};
    ExpectNear(Quaternion::Euler(back) * v, Quaternion::Euler(e) * v);
    EXPECT_GE(back.y, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
  // A negative angle comes back in the 0 to 360 range: 360 - 1.022 = 358.978.
  ExpectNear(Quaternion::Euler(0, -1.022f, 0).eulerAngles(), {0, 358.978f, 0}, 1e-3f);
}

TEST(Math, LookRotationFacesTarget) {
  // Length 5, so the direction is (0.6, 0, 0.8). It is level, so up must stay up.
  Vector3 dir = Vector3{3, 0, 4}.normalized();
  ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
  ExpectNear(Quaternion::LookRotation(dir) * Vector3::up(), Vector3::up());
}

TEST(Math, MatrixInverseUndoesTrs) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  Vector3 p{5, -6, 7};
  ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
}

TEST(Math, AngleHelpers) {
  EXPECT_FLOAT_EQ(mathf::Repeat360(-90), 270);
  EXPECT_FLOAT_EQ(mathf::Repeat360(720), 0);
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(350, 10), 20);
  // 350 - 10 = 340, but the shorter way round is 20 backwards.
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(10, 350), -20);
}

}  // namespace
}  // namespace engine
