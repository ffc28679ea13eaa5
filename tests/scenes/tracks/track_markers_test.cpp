/*
 * Checks the markers placed along each track: route points, position checkpoints, chained gates
 * and obstacle spots. Poses go through CentrelineDistances, which checks their placement and
 * reduces them to distances along the loop, and the tests then bound the gaps between those. Level
 * markers are measured forwards from the player's start, so order and spacing can be compared by
 * plain subtraction even when the race passes the track's seam.
 */
#include "scenes/tracks/track_markers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/scenes/tracks/placement.h"

namespace tracks {
namespace {

using test_support::Along;
using test_support::Place;
using test_support::Placement;

const Layout kLayouts[] = {Layout::D, Layout::S};
const Group kGroups[] = {Group::A, Group::B, Group::C};

std::string Name(Layout layout, int number) { return (layout == Layout::D ? "D " : "S ") + std::to_string(number); }

// Forward distances along the track of a list of places, checking each lies on the centreline
// facing the travel.
std::vector<float> CentrelineDistances(const Track& track, const std::vector<Pose>& poses) {
  // The result keeps the order and size of the poses, even when an expectation fails, so index k
  // still means the same marker in the caller.
  std::vector<float> out;
  for (const Pose& pose : poses) {
    const Placement p = Place(track, pose);
    EXPECT_LE(std::fabs(p.lateral), 0.05f);
    EXPECT_LE(std::fabs(p.headingError), 0.1f);
    EXPECT_LE(std::fabs(p.height), 0.01f);
    out.push_back(p.distance);
  }
  return out;
}

TEST(TrackMarkers, RoutePointsRunRoundTheLoopInOrder) {
  for (Layout layout : kLayouts) {
    for (Group group : kGroups) {
      SCOPED_TRACE(Name(layout, static_cast<int>(group) + 1));
      const Track& track = TrackFor(layout, group);
      const std::vector<float> d = CentrelineDistances(track, RoutePoints(track));
      ASSERT_GT(d.size(), 100u);
      // Along is signed, so a first point that projects just before the seam reads as a tiny
      // negative distance and not as nearly a full lap.
      EXPECT_NEAR(Along(track, 0, d.front()), 0, 0.01f);
      for (size_t k = 0; k < d.size(); ++k) {
        // The modulo also checks the gap from the last point back to the first. A point out of
        // order fails too, since its forward gap becomes almost the whole loop.
        const float gap = track.Ahead(d[k], d[(k + 1) % d.size()]);
        EXPECT_GE(gap, 20.0f) << k;
        EXPECT_LE(gap, 30.0f) << k;
      }
    }
  }
}

TEST(TrackMarkers, CheckpointsComeEvery150mOffTheGrid) {
  for (Layout layout : kLayouts) {
    for (Group group : kGroups) {
      SCOPED_TRACE(Name(layout, static_cast<int>(group) + 1));
      const Track& track = TrackFor(layout, group);
      const std::vector<Checkpoint> checkpoints = PositionCheckpoints(track);
      std::vector<Pose> poses;
      for (const Checkpoint& c : checkpoints) poses.push_back(c.pose);
      const std::vector<float> d = CentrelineDistances(track, poses);
      ASSERT_GE(d.size(), 15u);
      for (size_t k = 0; k < d.size(); ++k) {
        // A checkpoint stores its distance beside its pose, and the two must agree to within 5 cm.
        EXPECT_NEAR(Along(track, d[k], checkpoints[k].distance), 0, 0.05f) << k;
        // The absolute value keeps checkpoints 40 m clear of distance 0 on both sides.
        EXPECT_GE(std::fabs(Along(track, 0, d[k])), 40.0f) << k;
        const float gap = track.Ahead(d[k], d[(k + 1) % d.size()]);
        EXPECT_GE(gap, 130.0f) << k;
        EXPECT_LE(gap, 170.0f) << k;
      }
    }
  }
}

TEST(TrackMarkers, GatesAndObstaclesLieBetweenGridAndFinish) {
  for (Layout layout : kLayouts) {
    for (int level = 1; level <= 10; ++level) {
      SCOPED_TRACE(Name(layout, level));
      const Group group = *GroupForLevel(level);
      const Track& track = TrackFor(layout, group);
      const float start = Place(track, GridFor(layout, group).player).distance;
      // The upper limit for everything below, in metres ahead of the player.
      const float finish = track.Ahead(start, Place(track, *FinishFor(layout, level)).distance);

      std::vector<float> gates;
      for (float d : CentrelineDistances(track, ChainedGates(layout, level))) gates.push_back(track.Ahead(start, d));
      // Asserted because front and back are read next.
      ASSERT_GE(gates.size(), 2u);
      ASSERT_LE(gates.size(), 6u);
      EXPECT_GE(gates.front(), 100.0f);
      // Requires rising distances as well as spacing, so gates listed out of order fail.
      for (size_t k = 1; k < gates.size(); ++k) EXPECT_GT(gates[k] - gates[k - 1], 100.0f) << k;
      EXPECT_GE(finish - gates.back(), 20.0f);
      EXPECT_LE(finish - gates.back(), 80.0f);

      const std::vector<engine::Vector3> spots = ObstacleSpots(layout, level);
      ASSERT_GE(spots.size(), 2u);
      float previousSide = 0;
      for (const engine::Vector3& spot : spots) {
        // A spot has no yaw; the 0 only fills the pose, and the heading error is not read.
        const Placement p = Place(track, {spot, 0});
        const float ahead = track.Ahead(start, p.distance);
        EXPECT_GE(std::fabs(p.lateral), 3.0f) << "off the racing line";
        // On a 14 m road this is 6 m, so spots lie between 3 and 6 m from the centreline.
        EXPECT_LE(std::fabs(p.lateral), track.width() / 2 - 1.0f) << "on the road";
        EXPECT_NEAR(p.height, 0, 0.01f);
        EXPECT_GE(ahead, 60.0f) << "clear of the grid";
        EXPECT_LT(ahead, finish);
        for (float gate : gates) EXPECT_GE(std::fabs(ahead - gate), 30.0f) << "clear of the gates";
        // Zero marks the first spot, which has nothing to alternate with. After that, opposite
        // sides give a negative product.
        if (previousSide != 0) {
          EXPECT_LT(previousSide * p.lateral, 0.0f) << "sides alternate";
        }
        previousSide = p.lateral;
      }
    }
    EXPECT_TRUE(ChainedGates(layout, 0).empty());
    EXPECT_TRUE(ObstacleSpots(layout, 11).empty());
  }
}

}  // namespace
}  // namespace tracks
