/*
 * Tests the track curve on a circle, where length, position, heading and side are all known from
 * plain trigonometry. Circle supplies the control points, and the tests read the curve by distance
 * with At, go back from a position with Nearest, and measure forwards with Ahead. Angles are
 * compared through DeltaAngle so that values on either side of a full turn count as close. The
 * last test covers input the constructor must refuse.
 */
#include "scenes/tracks/track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace tracks {
namespace {

using engine::Vector3;
namespace mathf = engine::mathf;

constexpr float kRadius = 100.0f;

// A clockwise circle seen from above, starting at +z heading +x: sixteen points, 30 m up.
std::vector<Vector3> Circle() {
  // Sixteen steps of 22.5 degrees end at 337.5, so the first point is not repeated; the track
  // closes the loop itself. Point 4 is at 90 degrees, which is (100, 30, 0).
  std::vector<Vector3> points;
  for (int k = 0; k < 16; ++k) {
    const float a = static_cast<float>(k) * 22.5f * mathf::kDeg2Rad;
    points.push_back({kRadius * std::sin(a), 30.0f, kRadius * std::cos(a)});
  }
  return points;
}

TEST(Track, FollowsACircleByArcLength) {
  const Track track(Circle(), 14.0f);
  EXPECT_NEAR(track.length(), 2 * mathf::kPi * kRadius, 1.0f);
  EXPECT_FLOAT_EQ(track.width(), 14.0f);
  for (float d = 0; d < track.length(); d += 7.3f) {
    const TrackPoint p = track.At(d);
    // The arguments are x then z, so the angle starts at +z and grows towards +x, the way the
    // circle runs. It comes back within -180 to 180: three quarters of the way round reads -90,
    // which DeltaAngle matches with 270.
    const float round = std::atan2(p.position.x, p.position.z) * mathf::kRad2Deg;  // degrees from +z
    SCOPED_TRACE(d);
    EXPECT_NEAR(std::hypot(p.position.x, p.position.z), kRadius, 0.1f);
    EXPECT_NEAR(mathf::DeltaAngle(round, d / track.length() * 360), 0, 0.2f);
    EXPECT_NEAR(mathf::DeltaAngle(p.heading, round + 90), 0, 0.3f);  // clockwise: heading leads by 90
    EXPECT_GT(p.heading, -180.0f);
    EXPECT_LE(p.heading, 180.0f);
    EXPECT_NEAR(p.tangent.magnitude(), 1, 1e-5f);
    EXPECT_FLOAT_EQ(p.position.y, 30.0f);
  }
}

TEST(Track, WrapsDistancesOntoTheLoop) {
  const Track track(Circle(), 14.0f);
  const float length = track.length();
  // Allows 2 mm, as wrapping a distance of several laps loses some float precision.
  const auto expectSame = [](Vector3 a, Vector3 b) { EXPECT_LT(Vector3::Distance(a, b), 2e-3f); };
  expectSame(track.At(length + 5).position, track.At(5).position);
  expectSame(track.At(-5).position, track.At(length - 5).position);
  expectSame(track.At(3 * length + 1).position, track.At(1).position);
  // Distances that are not finite read as the start of the loop.
  expectSame(track.At(std::numeric_limits<float>::quiet_NaN()).position, track.At(0).position);
  expectSame(track.At(std::numeric_limits<float>::infinity()).position, track.At(0).position);
  // The seam (a control point) reads like its mirror image half-way round.
  const float half = length / 2;
  EXPECT_NEAR(Vector3::Distance(track.At(length - 0.5f).position, track.At(0.5f).position),
              Vector3::Distance(track.At(half - 0.5f).position, track.At(half + 0.5f).position), 1e-3f);
  EXPECT_NEAR(mathf::DeltaAngle(track.At(length - 0.5f).heading, track.At(0.5f).heading),
              mathf::DeltaAngle(track.At(half - 0.5f).heading, track.At(half + 0.5f).heading), 0.01f);
  // Ahead only counts forwards: 20 m across the seam one way is the length less 20 the other way,
  // and equal distances give 0, not a lap.
  EXPECT_NEAR(track.Ahead(length - 10, 10), 20, 1e-3f);
  EXPECT_NEAR(track.Ahead(10, length - 10), length - 20, 1e-3f);
  EXPECT_FLOAT_EQ(track.Ahead(10, 10), 0);
}

TEST(Track, NearestGivesDistanceAndSide) {
  const Track track(Circle(), 14.0f);
  const float length = track.length();
  struct Case {
    float angle;   // degrees round from +z
    float radius;  // metres from the centre
    float lateral;
  };
  // The centre lies to the right of a clockwise loop.
  const Case cases[] = {{45, 105, -5}, {45, 97, 3}, {200, 100, 0}, {359.9f, 110, -10}, {0.1f, 90, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const float a = c.angle * mathf::kDeg2Rad;
    // The query is 50 m above the road, and that height must not show up in the lateral offset. At
    // radius 105 the point is 5 m outside the circle, so to the left, giving -5.
    const TrackProjection p = track.Nearest({c.radius * std::sin(a), 80.0f, c.radius * std::cos(a)});
    const float expected = length * c.angle / 360;
    // Compared as degrees because 359.9 and 0.1 lie on either side of the seam, where raw
    // distances differ by almost a lap.
    EXPECT_NEAR(std::fabs(mathf::DeltaAngle(p.distance / length * 360, expected / length * 360)), 0, 0.3f);
    EXPECT_NEAR(p.lateral, c.lateral, 0.1f);
    EXPECT_GE(p.distance, 0);
    EXPECT_LT(p.distance, length);
    EXPECT_LT(Vector3::Distance(p.point.position, track.At(p.distance).position), 1e-3f);
  }
  for (float d : {0.0f, 0.2f, 123.4f, length - 0.2f}) {
    const TrackProjection p = track.Nearest(track.At(d).position);
    const float gap = track.Ahead(d, p.distance);
    // A projection a hair behind d gives a gap of nearly the full length, so the shorter way round
    // is taken.
    EXPECT_NEAR(std::min(gap, length - gap), 0, 0.01f) << d;
    EXPECT_NEAR(p.lateral, 0, 0.01f) << d;
  }
}

TEST(Track, RejectsPointsItCannotJoin) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Vector3> repeated = Circle();
  repeated[5] = repeated[4];
  std::vector<Vector3> closedTwice = Circle();
  // Since the loop closes itself, repeating the first point at the end leaves two equal
  // neighbours, just like the repeated point above.
  closedTwice.push_back(closedTwice.front());
  std::vector<Vector3> notFinite = Circle();
  notFinite[3].y = nan;
  const std::vector<Vector3> three = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}};
  for (const auto& points : {repeated, closedTwice, notFinite, three})
    EXPECT_THROW(Track(points, 14.0f), std::invalid_argument);
  EXPECT_THROW(Track(Circle(), 0.0f), std::invalid_argument);
  // NaN is tried as well as zero because it compares false with everything, so a test for width <=
  // 0 would let it through.
  EXPECT_THROW(Track(Circle(), nan), std::invalid_argument);
}

}  // namespace
}  // namespace tracks
