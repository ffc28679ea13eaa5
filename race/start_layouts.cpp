/*
 * Answers where a race starts and ends from constant data. The start grids are literal poses held
 * here, while finish poses and a level's group come from the row LevelFor finds. A caller with
 * only a level number gets the group from GroupForLevel first, then passes it with the layout to
 * GridFor; FinishFor takes the level directly.
 */
#include "race/start_layouts.h"

#include <stdexcept>
#include <string>

#include "race/level_table.h"

namespace race {
namespace {

// Layout D group B's grid and the players' poses are the game's fixed rows, kept digit for digit.
// The rest were laid out on the tracks by the same pattern: the second row 4.284 m along the
// travel from rider 0's row, riders 2.59 to 3.08 m apart across, yaw the track's heading.
constexpr std::array<StartGrid, 3> kDGrids = {{
    {{{
         {{137.012f, 29.896f, 812.948f}, -1.342f},
         {{134.42f, 29.896f, 812.887f}, -1.342f},
         {{134.32f, 29.896f, 817.17f}, -1.338f},
         {{139.619f, 29.896f, 813.009f}, -1.342f},
         {{139.519f, 29.896f, 817.291f}, -1.338f},
         {{131.47f, 29.896f, 812.818f}, -1.342f},
         {{131.37f, 29.896f, 817.101f}, -1.338f},
         {{142.699f, 29.896f, 813.081f}, -1.342f},
         {{142.599f, 29.896f, 817.363f}, -1.338f},
     }},
     {{136.9113f, 29.25943f, 817.2305f}, -1.338f}},
    {{{
         {{-769.6516f, 29.77842f, 879.7957f}, -1.022f},
         {{-772.244f, 29.77542f, 879.7934f}, -1.022f},
         {{-772.2445f, 29.77542f, 884.0771f}, -1.022f},
         {{-767.0432f, 29.77542f, 879.7962f}, -1.022f},
         {{-767.0437f, 29.77542f, 884.0799f}, -1.022f},
         {{-775.1945f, 29.77542f, 879.7908f}, -1.022f},
         {{-775.1949f, 29.77542f, 884.0744f}, -1.022f},
         {{-763.9626f, 29.77542f, 879.7912f}, -1.022f},
         {{-763.9631f, 29.77542f, 884.0748f}, -1.022f},
     }},
     {{-769.6521f, 29.13842f, 884.0793f}, 0.0f}},
    {{{
         {{-3483.951f, 29.617f, 911.607f}, 0.0f},
         {{-3486.543f, 29.617f, 911.607f}, 0.0f},
         {{-3486.543f, 29.617f, 915.89f}, 0.0f},
         {{-3481.343f, 29.617f, 911.607f}, 0.0f},
         {{-3481.343f, 29.617f, 915.89f}, 0.0f},
         {{-3489.494f, 29.617f, 911.607f}, 0.0f},
         {{-3489.494f, 29.617f, 915.89f}, 0.0f},
         {{-3478.262f, 29.617f, 911.607f}, 0.0f},
         {{-3478.262f, 29.617f, 915.89f}, 0.0f},
     }},
     {{-3483.951f, 28.98f, 915.89f}, 0.0f}},
}};

// Yaw turns from +z toward +x, so 4.284 m along yaw -32.4 is about -2.295 in x and +3.617 in z: in
// the second grid that leads from rider 0 (174.865, 1444.274) to the player (172.57, 1447.89). In
// the first grid the two rows have different yaws, 27.136 and 35.055, so neither row's yaw can be
// used for the other.
constexpr std::array<StartGrid, 3> kSGrids = {{
    {{{
         {{125.644f, 29.811f, 786.869f}, 27.136f},
         {{123.337f, 29.811f, 788.052f}, 27.136f},
         {{125.778f, 29.805f, 792.089f}, 35.055f},
         {{127.966f, 29.811f, 785.68f}, 27.136f},
         {{130.035f, 29.805f, 789.102f}, 35.055f},
         {{120.712f, 29.811f, 789.397f}, 27.136f},
         {{123.363f, 29.805f, 793.784f}, 35.055f},
         {{130.707f, 29.811f, 784.274f}, 27.136f},
         {{132.557f, 29.805f, 787.332f}, 35.055f},
     }},
     {{127.9f, 29.15f, 790.6f}, 35.25f}},
    {{{
         {{174.865f, 34.787f, 1444.274f}, -32.399f},
         {{172.676f, 34.787f, 1442.885f}, -32.399f},
         {{170.381f, 34.787f, 1446.501f}, -32.4f},
         {{177.067f, 34.787f, 1445.671f}, -32.399f},
         {{174.772f, 34.787f, 1449.288f}, -32.4f},
         {{170.185f, 34.787f, 1441.304f}, -32.399f},
         {{167.89f, 34.787f, 1444.92f}, -32.4f},
         {{179.668f, 34.787f, 1447.322f}, -32.399f},
         {{177.373f, 34.787f, 1450.938f}, -32.4f},
     }},
     {{172.57f, 34.15f, 1447.89f}, -32.4f}},
    {{{
         {{114.512f, 34.987f, 2782.626f}, 21.902f},
         {{112.107f, 34.987f, 2783.593f}, 21.902f},
         {{113.705f, 34.987f, 2787.567f}, 21.901f},
         {{116.933f, 34.987f, 2781.653f}, 21.902f},
         {{118.53f, 34.987f, 2785.627f}, 21.901f},
         {{109.37f, 34.987f, 2784.694f}, 21.902f},
         {{110.967f, 34.987f, 2788.668f}, 21.901f},
         {{119.791f, 34.987f, 2780.504f}, 21.902f},
         {{121.388f, 34.987f, 2784.478f}, 21.901f},
     }},
     {{116.11f, 34.35f, 2786.6f}, 21.9f}},
}};

// Indexed by enumerator value: kDGrids must stay first (D = 0) and each table's grids in the order
// A, B, C, or races start at the wrong place with no error.
constexpr std::array<std::array<StartGrid, 3>, kLayoutCount> kGrids = {kDGrids, kSGrids};

}  // namespace

// Both indexes are checked by at(), so a Group of 3 throws; S with B gives kGrids[1][1].
const StartGrid& GridFor(Layout layout, Group group) {
  return kGrids.at(static_cast<size_t>(layout)).at(static_cast<size_t>(group));
}

// The layout is checked before the level, so a bad layout throws even when the level has no row,
// and indexing finish relies on that check.
std::optional<Pose> FinishFor(Layout layout, int level) {
  const auto slot = static_cast<std::size_t>(layout);
  if (slot >= kLayoutCount) throw std::out_of_range("no start layout " + std::to_string(slot));
  const LevelRow* row = LevelFor(level);
  if (!row) return std::nullopt;
  return row->finish[slot];
}

// A level without a row gives an empty optional, which callers must test before using the group
// with GridFor.
std::optional<Group> GroupForLevel(int level) {
  const LevelRow* row = LevelFor(level);
  if (!row) return std::nullopt;
  return row->group;
}

}  // namespace race
