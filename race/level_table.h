#pragma once
// Every level of the game, one row each: what its race asks and what it pays. Level n is row
// n - 1 and the level count is the table's size, so a new level is a new row (and the track
// content its group and finishes name).
#include <array>
#include <string>

#include "race/start_layouts.h"

namespace race {

// How a level is also won besides its finish: keeping marked riders in reach (`ChaseCar`), or
// riding through every ring and holding the bar full (`checkDistance`).
enum class CatchKind { Chase, Rings };
struct CatchGoal {
  CatchKind kind;
  int needed;  // catches, at least 1
};

struct LevelRow {
  int laps;        // totalLaps
  int topSpeed;    // aiTopSpeed, km/h, handed to the first computer rider; each next gets 10 less
  int reward;      // coins paid for winning it
  int placeToWin;  // the worst finishing place that still wins
  Group group;     // the track, route and start grid it shares with other levels
  float timeValue;  // tk2dcam's count at level start, seconds
  CatchGoal catchGoal;
  std::array<Pose, kLayoutCount> finish;  // both finish gates' pose, per layout
};

// Finish poses. Layout D's levels 1, 7 and 10 and S's levels 1 and 8 are the game's fixed rows,
// kept digit for digit; the rest were laid out on the tracks. Finishes of levels 1 to 5 stand
// part-way round; those of levels 6 to 10 just behind the grid, so those races run whole laps.
namespace finishes {
inline constexpr Pose kD1 = {{877.91f, 30.8f, 2394.0f}, -0.294f};
inline constexpr Pose kD2 = {{-739.736f, 29.553f, 1403.218f}, 3.162f};
inline constexpr Pose kD3 = {{-3188.767f, 29.893f, 1788.847f}, 17.553f};
inline constexpr Pose kD4 = {{730.184f, 30.495f, 1931.64f}, 36.129f};
inline constexpr Pose kD5 = {{-391.242f, 30.152f, 1050.294f}, -170.837f};
inline constexpr Pose kD6 = {{-3483.951f, 28.98f, 900.89f}, 0.0f};
inline constexpr Pose kD7 = {{-767.917f, 29.02542f, 867.6687f}, -1.022f};
inline constexpr Pose kD8 = {{137.262f, 29.259f, 802.235f}, -1.339f};

inline constexpr Pose kS1 = {{680.5f, 29.85f, 866.0f}, 72.4f};
inline constexpr Pose kS2 = {{109.985f, 34.755f, 2106.048f}, 65.556f};
inline constexpr Pose kS3 = {{644.077f, 34.992f, 3600.0f}, 90.0f};
inline constexpr Pose kS4 = {{1163.745f, 30.413f, 942.216f}, 84.155f};
inline constexpr Pose kS5 = {{751.784f, 33.956f, 2150.0f}, 90.0f};
inline constexpr Pose kS6 = {{110.515f, 34.35f, 2772.683f}, 21.9f};
inline constexpr Pose kS7 = {{180.607f, 34.151f, 1435.225f}, -32.4f};
inline constexpr Pose kS8 = {{126.2f, 29.85f, 785.4f}, 25.0f};
}  // namespace finishes

// Levels 9 and 10 share the finishes of levels 6 and 7.
inline constexpr auto kLevels = std::to_array<LevelRow>({
    //  laps speed reward place group time  catch goal                finish D, S
    {1, 90, 700, 3, Group::A, 100, {CatchKind::Rings, 1}, {finishes::kD1, finishes::kS1}},
    {1, 100, 800, 3, Group::B, 190, {CatchKind::Chase, 1}, {finishes::kD2, finishes::kS2}},
    {1, 110, 900, 2, Group::C, 160, {CatchKind::Chase, 1}, {finishes::kD3, finishes::kS3}},
    {1, 130, 1000, 2, Group::A, 200, {CatchKind::Chase, 2}, {finishes::kD4, finishes::kS4}},
    {1, 150, 1000, 2, Group::B, 200, {CatchKind::Chase, 2}, {finishes::kD5, finishes::kS5}},
    {1, 170, 1000, 1, Group::C, 200, {CatchKind::Chase, 2}, {finishes::kD6, finishes::kS6}},
    {1, 190, 1000, 1, Group::B, 210, {CatchKind::Rings, 3}, {finishes::kD7, finishes::kS7}},
    {2, 200, 1000, 1, Group::A, 220, {CatchKind::Chase, 3}, {finishes::kD8, finishes::kS8}},
    {2, 210, 1100, 1, Group::C, 220, {CatchKind::Rings, 3}, {finishes::kD6, finishes::kS6}},
    {2, 220, 1100, 1, Group::B, 260, {CatchKind::Chase, 3}, {finishes::kD7, finishes::kS7}},
});
inline constexpr int kLevelCount = static_cast<int>(kLevels.size());

// The row of level 1 to kLevelCount; null for any other number.
constexpr const LevelRow* LevelFor(int level) {
  return level >= 1 && level <= kLevelCount ? &kLevels[static_cast<std::size_t>(level - 1)] : nullptr;
}

// Catches of `kind` that level needs; 0 when its goal is of the other kind or it has no row.
constexpr int CatchesNeeded(int level, CatchKind kind) {
  const LevelRow* row = LevelFor(level);
  return row && row->catchGoal.kind == kind ? row->catchGoal.needed : 0;
}

// The row of level, or of the first or last level for a number below or above them: the rules
// that go on past the table (the place to win, the reward) read it.
constexpr const LevelRow& NearestLevel(int level) {
  return kLevels[static_cast<std::size_t>(level < 1 ? 0 : level > kLevelCount ? kLevelCount - 1 : level - 1)];
}

// Whether finishing in `place` (1 first) wins level.
constexpr bool WinsAt(int level, int place) { return place <= NearestLevel(level).placeToWin; }

// "1st", "2nd", "3rd", "4th", ... for a place from 1.
std::string Ordinal(int place);

// The name of the pause button's goal label for a place to win: "3rdText".
std::string GoalLabelName(int placeToWin);

// The place level asks for in words: "3rd or better", or "1st".
std::string PlaceToWinText(int level);

}  // namespace race
