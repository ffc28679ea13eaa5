/*
 * Checks which group each level uses and whether the six tracks have a usable shape. The geometric
 * tests turn a track into evenly spaced points with Samples and measure between those points,
 * mostly on the ground plane through Horizontal. Smaller steps serve the curvature test, where
 * detail matters, and larger ones the tests that compare many pairs of points.
 */
#include "scenes/tracks/track_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace tracks {
namespace {

using engine::Vector3;

struct TrackCase {
  Layout layout;
  Group group;
  const char* name;
  // A lower limit for the whole loop, not the exact radius of its sharpest bend.
  float tightestRadius;  // metres
};

// Layout S track1 alone bends at 30 m: its level 8 finish (yaw 25) stands five metres before its
// player (yaw 35.25).
const TrackCase kTracks[] = {
    {Layout::D, Group::A, "D track1", 95}, {Layout::D, Group::B, "D track2", 95},
    {Layout::D, Group::C, "D track3", 95}, {Layout::S, Group::A, "S track1", 29.5f},
    {Layout::S, Group::B, "S track2", 95}, {Layout::S, Group::C, "S track3", 95},
};

float Horizontal(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Rounds the count down and spreads the points over the full length, so the spacing is the step or
// slightly more: 3001 m at a step of 2 gives 1500 points 2.0007 m apart. The start is not repeated
// at the end, which lets callers wrap with a modulo.
std::vector<Vector3> Samples(const Track& track, float step) {
  std::vector<Vector3> out;
  const int n = static_cast<int>(track.length() / step);
  for (int k = 0; k < n; ++k) out.push_back(track.At(track.length() * static_cast<float>(k) / n).position);
  return out;
}

TEST(TrackCatalog, GroupsFollowTheLevelMasks) {
  const std::optional<Group> expected[] = {std::nullopt, Group::A, Group::B, Group::C, Group::A, Group::B,
                                           Group::C,     Group::B, Group::A, Group::C, Group::B, std::nullopt};
  for (int level = 0; level <= 11; ++level) EXPECT_EQ(GroupForLevel(level), expected[level]) << level;
  EXPECT_EQ(GroupForLevel(-1), std::nullopt);
  EXPECT_EQ(GroupForLevel(40), std::nullopt);
  EXPECT_THROW(TrackFor(static_cast<Layout>(2), Group::A), std::out_of_range);
  EXPECT_THROW(TrackFor(Layout::S, static_cast<Group>(-1)), std::out_of_range);
}

TEST(TrackCatalog, TracksAreRideableLoops) {
  for (const TrackCase& c : kTracks) {
    SCOPED_TRACE(c.name);
    const Track& track = TrackFor(c.layout, c.group);
    EXPECT_GE(track.length(), 3000.0f);
    EXPECT_LE(track.length(), 6000.0f);
    EXPECT_FLOAT_EQ(track.width(), 14.0f);

    // Radius through each three points 2 m apart; grade between neighbours.
    const std::vector<Vector3> p = Samples(track, 2.0f);
    const size_t n = p.size();
    float tightest = 1e9f, steepest = 0, lowest = 1e9f, highest = -1e9f;
    for (size_t k = 0; k < n; ++k) {
      // Adding n before taking 1 away keeps the unsigned index from wrapping below zero at k = 0.
      const Vector3 a = p[(k + n - 1) % n], b = p[k], c3 = p[(k + 1) % n];
      const float ab = Horizontal(a, b), bc = Horizontal(b, c3), ca = Horizontal(c3, a);
      // This is twice the triangle's area, so the circle through the points has radius ab * bc *
      // ca / (2 * cross). For (0,0), (1,1), (2,0) the sides multiply to 4 and cross is 2, giving
      // radius 1.
      const float cross = std::fabs((b.x - a.x) * (c3.z - a.z) - (b.z - a.z) * (c3.x - a.x));
      // Points in a straight line have no finite radius and would divide by zero.
      if (cross > 1e-9f) tightest = std::min(tightest, ab * bc * ca / (2 * cross));
      // Rise over ground distance: the 0.03 limit allows 6 cm of climb in 2 m.
      steepest = std::max(steepest, std::fabs(b.y - a.y) / ab);
      lowest = std::min(lowest, b.y);
      highest = std::max(highest, b.y);
    }
    EXPECT_GE(tightest, c.tightestRadius);
    EXPECT_LE(steepest, 0.03f);
    EXPECT_GE(lowest, 28.5f);
    EXPECT_LE(highest, 35.5f);
  }
}

TEST(TrackCatalog, TracksNeverCrossThemselves) {
  // Parts of a road more than 80 m apart along it keep 40 m apart on the ground.
  for (const TrackCase& c : kTracks) {
    SCOPED_TRACE(c.name);
    const Track& track = TrackFor(c.layout, c.group);
    const float step = 5.0f;
    const std::vector<Vector3> p = Samples(track, step);
    const size_t n = p.size();
    const size_t skip = static_cast<size_t>(80.0f / step);
    float closest = 1e9f;
    // The inner bound keeps the same gap on the far side of the seam. With 600 points and a skip
    // of 16, i = 0 is compared with 16 to 584.
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + skip; j + skip <= i + n; ++j) closest = std::min(closest, Horizontal(p[i], p[j % n]));
    EXPECT_GE(closest, 40.0f);
  }
}

TEST(TrackCatalog, TracksOfALayoutStayApart) {
  for (Layout layout : {Layout::D, Layout::S}) {
    const Group groups[] = {Group::A, Group::B, Group::C};
    for (int i = 0; i < 3; ++i) {
      // Starting at i + 1 takes each pair of tracks once; the two layouts are not compared with
      // each other.
      for (int j = i + 1; j < 3; ++j) {
        const std::vector<Vector3> a = Samples(TrackFor(layout, groups[i]), 10.0f);
        const std::vector<Vector3> b = Samples(TrackFor(layout, groups[j]), 10.0f);
        float closest = 1e9f;
        for (Vector3 p : a)
          for (Vector3 q : b) closest = std::min(closest, Horizontal(p, q));
        EXPECT_GE(closest, 150.0f) << "layout " << static_cast<int>(layout) << " tracks " << i << ", " << j;
      }
    }
  }
}

}  // namespace
}  // namespace tracks
