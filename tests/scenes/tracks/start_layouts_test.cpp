/*
 * Holds the stored start grids and finish poses of both layouts to literal numbers, then to the
 * tracks they belong to. The geometric tests pass each pose through Place and bound the distance,
 * lateral offset, heading error or height that comes back. Distances count from the track's own
 * zero, so they are compared through Along or Ahead, which take care of the loop's seam. Finishes
 * are found by level, and GroupForLevel picks the track they are measured on.
 */
#include "race/start_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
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

std::string Name(Layout layout, const std::string& what) { return (layout == Layout::D ? "D " : "S ") + what; }

// Throws on an empty finish instead of dereferencing it, so a missing level shows up as a failure
// that names the level.
Pose FinishOf(Layout layout, int level) {
  const std::optional<Pose> finish = FinishFor(layout, level);
  if (!finish) throw std::logic_error("no finish for level " + std::to_string(level));
  return *finish;
}

// Compares floats with exact equality on purpose: both sides are the nearest float to a decimal
// literal, so a pose that was rounded or recomputed fails even when it moved by less than a
// millimetre.
TEST(StartLayouts, FixedRowsAreKeptDigitForDigit) {
  struct Row {
    std::string what;
    Pose stored, given;
  };
  const StartGrid& db = GridFor(Layout::D, Group::B);
  // Rider 0 and the odd riders share z near 879.79, the even riders from 2 up share z near 884.07.
  // With a yaw close to 0 the travel runs towards +z, so the second group stands about 4.28 m
  // ahead, level with the player at z 884.0793.
  const Pose riders[9] = {
      {{-769.6516f, 29.77842f, 879.7957f}, -1.022f}, {{-772.244f, 29.77542f, 879.7934f}, -1.022f},
      {{-772.2445f, 29.77542f, 884.0771f}, -1.022f}, {{-767.0432f, 29.77542f, 879.7962f}, -1.022f},
      {{-767.0437f, 29.77542f, 884.0799f}, -1.022f}, {{-775.1945f, 29.77542f, 879.7908f}, -1.022f},
      {{-775.1949f, 29.77542f, 884.0744f}, -1.022f}, {{-763.9626f, 29.77542f, 879.7912f}, -1.022f},
      {{-763.9631f, 29.77542f, 884.0748f}, -1.022f},
  };
  std::vector<Row> rows;
  for (int i = 0; i < 9; ++i) rows.push_back({"D B rider " + std::to_string(i), db.riders[i], riders[i]});
  rows.push_back({"D A player", GridFor(Layout::D, Group::A).player, {{136.9113f, 29.25943f, 817.2305f}, -1.338f}});
  rows.push_back({"D B player", db.player, {{-769.6521f, 29.13842f, 884.0793f}, 0.0f}});
  rows.push_back({"D C player", GridFor(Layout::D, Group::C).player, {{-3483.951f, 28.98f, 915.89f}, 0.0f}});
  rows.push_back({"S A player", GridFor(Layout::S, Group::A).player, {{127.9f, 29.15f, 790.6f}, 35.25f}});
  rows.push_back({"S B player", GridFor(Layout::S, Group::B).player, {{172.57f, 34.15f, 1447.89f}, -32.4f}});
  rows.push_back({"S C player", GridFor(Layout::S, Group::C).player, {{116.11f, 34.35f, 2786.6f}, 21.9f}});
  rows.push_back({"D finish 1", FinishOf(Layout::D, 1), {{877.91f, 30.8f, 2394.0f}, -0.294f}});
  rows.push_back({"D finish 7", FinishOf(Layout::D, 7), {{-767.917f, 29.02542f, 867.6687f}, -1.022f}});
  rows.push_back({"D finish 10", FinishOf(Layout::D, 10), {{-767.917f, 29.02542f, 867.6687f}, -1.022f}});
  rows.push_back({"S finish 1", FinishOf(Layout::S, 1), {{680.5f, 29.85f, 866.0f}, 72.4f}});
  rows.push_back({"S finish 8", FinishOf(Layout::S, 8), {{126.2f, 29.85f, 785.4f}, 25.0f}});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.stored.position.x, r.given.position.x);
    EXPECT_EQ(r.stored.position.y, r.given.position.y);
    EXPECT_EQ(r.stored.position.z, r.given.position.z);
    EXPECT_EQ(r.stored.yaw, r.given.yaw);
  }
}

// Every pose faces the travel within 1 degree and stands on the road, or up to 0.8 m above it
// (the computer riders' spawn height, a gate's pivot). The player's bike and the gates sit on the
// centreline within 1 m; grid riders anywhere a bike fits on the road.
TEST(StartLayouts, EveryPoseStandsOnItsTrack) {
  // Only the lateral limit differs from pose to pose. The track is kept by address until the
  // second loop, so TrackFor has to return a reference to a track that outlives this list.
  struct Check {
    std::string what;
    const Track* track;
    Pose pose;
    float maxLateral;
  };
  std::vector<Check> checks;
  for (Layout layout : kLayouts) {
    for (Group group : kGroups) {
      const Track& track = TrackFor(layout, group);
      const StartGrid& grid = GridFor(layout, group);
      // The letter comes from the group's number, so it relies on the groups counting up from 0: 2
      // gives "C".
      const std::string g(1, static_cast<char>('A' + static_cast<int>(group)));
      // Half the width less 0.5 m keeps a rider off the very edge: a 14 m road allows 6.5 m to
      // either side.
      for (int i = 0; i < 9; ++i)
        checks.push_back({Name(layout, g + " rider " + std::to_string(i)), &track, grid.riders[i],
                          track.width() / 2 - 0.5f});
      checks.push_back({Name(layout, g + " player"), &track, grid.player, 1.0f});
    }
    // Dereferencing the group is valid only because levels 1 to 10 all have one; 0 and 11 have
    // none.
    for (int level = 1; level <= 10; ++level)
      checks.push_back({Name(layout, "finish " + std::to_string(level)), &TrackFor(layout, *GroupForLevel(level)),
                        FinishOf(layout, level), 1.0f});
  }
  for (const Check& c : checks) {
    SCOPED_TRACE(c.what);
    const Placement p = Place(*c.track, c.pose);
    EXPECT_LE(std::fabs(p.lateral), c.maxLateral);
    EXPECT_LE(std::fabs(p.headingError), 1.0f);
    // The lower bound leaves 0.3 m for a pose stored slightly under the road height at its nearest
    // point.
    EXPECT_GE(p.height, -0.3f);
    EXPECT_LE(p.height, 0.8f);
  }
}

// The pattern is two rows of five. Riders 0, 1, 3, 5 and 7 form the rear row, about 4.3 m behind
// the player, and riders 2, 4, 6 and 8 stand beside the player.
TEST(StartLayouts, GridsKeepTheStartPattern) {
  for (Layout layout : kLayouts) {
    for (Group group : kGroups) {
      SCOPED_TRACE(Name(layout, std::string(1, static_cast<char>('A' + static_cast<int>(group)))));
      const Track& track = TrackFor(layout, group);
      const StartGrid& grid = GridFor(layout, group);
      const Placement player = Place(track, grid.player);
      // Each row as (lateral, who): rider 0's row, and the row of the player (-1).
      std::vector<std::pair<float, int>> rows[2];
      for (int i = 0; i < 9; ++i) {
        const Placement p = Place(track, grid.riders[i]);
        // Negative means behind the player. For layout D group B, rider 0 gives about 879.80 -
        // 884.08 = -4.28, inside the -4.6 to -4.0 band.
        const float along = Along(track, player.distance, p.distance);
        const bool riderZerosRow = i == 0 || i % 2 == 1;
        if (riderZerosRow) {
          EXPECT_GE(along, -4.6f) << "rider " << i;
          EXPECT_LE(along, -4.0f) << "rider " << i;
        } else {
          EXPECT_LE(std::fabs(along), 0.3f) << "rider " << i;
        }
        rows[riderZerosRow ? 0 : 1].push_back({p.lateral, i});
      }
      rows[1].push_back({player.lateral, -1});
      for (auto& row : rows) {
        // An assertion, since the checks after this loop read index 2 of both rows.
        ASSERT_EQ(row.size(), 5u);
        // Pairs sort by lateral first, so each row now runs from left to right. Neighbours can be
        // compared directly and index 2 is the middle place.
        std::sort(row.begin(), row.end());
        // In layout D group B the rear row, left to right, is riders 5, 1, 0, 3, 7, with gaps of
        // about 2.95, 2.59, 2.61 and 3.08 m.
        for (size_t k = 1; k < row.size(); ++k) {
          EXPECT_GE(row[k].first - row[k - 1].first, 2.55f);
          EXPECT_LE(row[k].first - row[k - 1].first, 3.15f);
        }
      }
      EXPECT_EQ(rows[0][2].second, 0) << "rider 0 in the middle of its row";
      EXPECT_EQ(rows[1][2].second, -1) << "the player in the middle of its row";
      EXPECT_LE(std::fabs(rows[1][2].first - rows[0][2].first), 0.3f) << "the player in line with rider 0";
    }
  }
}

TEST(StartLayouts, FinishesStandWhereTheirLevelsEnd) {
  for (Layout layout : kLayouts) {
    for (int level = 1; level <= 10; ++level) {
      SCOPED_TRACE(Name(layout, "level " + std::to_string(level)));
      const Group group = *GroupForLevel(level);
      const Track& track = TrackFor(layout, group);
      const float start = Place(track, GridFor(layout, group).player).distance;
      // Measured forwards from the player, so a finish a little behind the grid reads as almost a
      // whole lap. Layout D level 7 stands about 16 m behind its player, which makes this the
      // track length less 16.
      const float ahead = track.Ahead(start, Place(track, FinishOf(layout, level)).distance);
      if (level <= 5) {  // part-way round
        EXPECT_GE(ahead, 300.0f);
        EXPECT_LE(ahead, 1900.0f);
      } else {  // just behind the grid, so the race runs whole laps
        EXPECT_LE(track.length() - ahead, 80.0f);
      }
    }
    // Levels 6 and 9 run on group C and levels 7 and 10 on group B, so each pair shares one
    // finish, while 6 and 7 must differ.
    EXPECT_EQ(FinishFor(layout, 9), FinishFor(layout, 6));
    EXPECT_EQ(FinishFor(layout, 10), FinishFor(layout, 7));
    EXPECT_NE(FinishFor(layout, 6), FinishFor(layout, 7));
    EXPECT_EQ(FinishFor(layout, 0), std::nullopt);
    EXPECT_EQ(FinishFor(layout, 11), std::nullopt);
  }
  // An unknown level gives an empty result, but a layout or group outside the enum throws. The
  // casts build such values just past the end and below zero.
  EXPECT_THROW(GridFor(static_cast<Layout>(2), Group::A), std::out_of_range);
  EXPECT_THROW(GridFor(Layout::D, static_cast<Group>(3)), std::out_of_range);
  EXPECT_THROW(FinishFor(static_cast<Layout>(-1), 1), std::out_of_range);
}

}  // namespace
}  // namespace tracks
