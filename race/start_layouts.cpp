/*
 * Holds the start grids and finish poses as compile-time tables and answers look-ups into them. A
 * level is first turned into a group by GroupForLevel, and the group with a layout selects the
 * grid; the finish is selected by layout and level directly. Out-of-range levels give an empty
 * result.
 */
#include "race/start_layouts.h"

namespace race {
namespace {

// Layout D group B's grid, the players' poses, D's level 1, 7 and 10 finishes and S's level 1
// and 8 finishes are the game's fixed rows, kept digit for digit. The rest were laid out on the
// tracks by the same pattern: the second row 4.284 m along the travel from rider 0's row,
// riders 2.59 to 3.08 m apart across, yaw the track's heading. Finishes of levels 1 to 5 stand
// part-way round; those of levels 6 to 10 just behind the grid, so those races run whole laps.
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

// Riders 1 and 5 stand left of rider 0, 3 and 7 right of it, and 2, 4, 6, 8 ahead of 1, 3, 5, 7.
// Forward is (sin yaw, cos yaw) in x and z: in group B, 4.284 m at yaw -32.4 is (-2.295, 3.617),
// which leads from rider 0 at (174.865, 1444.274) to the player at (172.57, 1447.89).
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

constexpr Pose kDFinish1 = {{877.91f, 30.8f, 2394.0f}, -0.294f};
constexpr Pose kDFinish2 = {{-739.736f, 29.553f, 1403.218f}, 3.162f};
constexpr Pose kDFinish3 = {{-3188.767f, 29.893f, 1788.847f}, 17.553f};
constexpr Pose kDFinish4 = {{730.184f, 30.495f, 1931.64f}, 36.129f};
// Level 5 starts from group B's grid at yaw -1.022, but this gate faces nearly the opposite way:
// it is crossed on a stretch that runs back.
constexpr Pose kDFinish5 = {{-391.242f, 30.152f, 1050.294f}, -170.837f};
// Tied to group C's grid: the player starts at z 915.89 with yaw 0, so z 900.89 is 15 m behind.
// Moving that grid means moving this gate too.
constexpr Pose kDFinish6 = {{-3483.951f, 28.98f, 900.89f}, 0.0f};
constexpr Pose kDFinish7 = {{-767.917f, 29.02542f, 867.6687f}, -1.022f};
constexpr Pose kDFinish8 = {{137.262f, 29.259f, 802.235f}, -1.339f};

constexpr Pose kSFinish1 = {{680.5f, 29.85f, 866.0f}, 72.4f};
constexpr Pose kSFinish2 = {{109.985f, 34.755f, 2106.048f}, 65.556f};
constexpr Pose kSFinish3 = {{644.077f, 34.992f, 3600.0f}, 90.0f};
constexpr Pose kSFinish4 = {{1163.745f, 30.413f, 942.216f}, 84.155f};
constexpr Pose kSFinish5 = {{751.784f, 33.956f, 2150.0f}, 90.0f};
constexpr Pose kSFinish6 = {{110.515f, 34.35f, 2772.683f}, 21.9f};
constexpr Pose kSFinish7 = {{180.607f, 34.151f, 1435.225f}, -32.4f};
constexpr Pose kSFinish8 = {{126.2f, 29.85f, 785.4f}, 25.0f};

// The order must match the values of Layout, D at 0 and S at 1.
constexpr std::array<std::array<StartGrid, 3>, 2> kGrids = {kDGrids, kSGrids};

// Levels 9 and 10 share the finishes of levels 6 and 7.
constexpr std::array<std::array<Pose, 10>, 2> kFinishes = {{
    {{kDFinish1, kDFinish2, kDFinish3, kDFinish4, kDFinish5, kDFinish6, kDFinish7, kDFinish8, kDFinish6, kDFinish7}},
    {{kSFinish1, kSFinish2, kSFinish3, kSFinish4, kSFinish5, kSFinish6, kSFinish7, kSFinish8, kSFinish6, kSFinish7}},
}};

}  // namespace

// The checked at() calls are what make a stray enum value throw; the reference points to static
// data and stays valid.
const StartGrid& GridFor(Layout layout, Group group) {
  return kGrids.at(static_cast<size_t>(layout)).at(static_cast<size_t>(group));
}

std::optional<Pose> FinishFor(Layout layout, int level) {
  // Looked up before the level is tested, so a bad layout throws whatever the level is.
  const auto& finishes = kFinishes.at(static_cast<size_t>(layout));
  if (level < 1 || level > 10) return std::nullopt;
  return finishes[static_cast<size_t>(level - 1)];
}

std::optional<Group> GroupForLevel(int level) {
  // This must precede the shift, which is undefined for a negative count or one as wide as the
  // type. Level 0 passes but is in no mask.
  if (level < 0 || level > 10) return std::nullopt;
  const unsigned bit = 1u << level;
  // 0x112 has bits 1, 4 and 8 set, 0x4A4 bits 2, 5, 7 and 10, 0x248 bits 3, 6 and 9. Level 7 gives
  // 0x80, which misses the first mask and hits the second, so group B. No two masks share a bit.
  if (bit & 0x112u) return Group::A;
  if (bit & 0x4A4u) return Group::B;
  if (bit & 0x248u) return Group::C;
  return std::nullopt;
}

}  // namespace race
