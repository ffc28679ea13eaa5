// The level table's rules past its rows, and the words the race shows for them.
#include "race/level_table.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelTable, RulesPastTheTableFollowItsFirstAndLastRows) {
  EXPECT_EQ(race::LevelFor(0), nullptr);
  EXPECT_EQ(race::LevelFor(race::kLevelCount + 1), nullptr);
  // Levels count from 1, so the last level's number equals the row count. Comparing addresses
  // shows the result points into the table itself.
  EXPECT_EQ(race::LevelFor(race::kLevelCount), &race::kLevels.back());
  // Level 0 asks what level 1 asks; a level past the last what the last asks.
  EXPECT_TRUE(race::WinsAt(0, race::kLevels.front().placeToWin));
  // The place to win is inclusive: that place wins, one further back loses.
  EXPECT_FALSE(race::WinsAt(0, race::kLevels.front().placeToWin + 1));
  EXPECT_TRUE(race::WinsAt(race::kLevelCount + 5, race::kLevels.back().placeToWin));
  EXPECT_FALSE(race::WinsAt(race::kLevelCount + 5, race::kLevels.back().placeToWin + 1));
  // Unlike the place rule, catch goals don't carry over from level 1 to level 0.
  EXPECT_EQ(race::CatchesNeeded(0, race::CatchKind::Chase) + race::CatchesNeeded(0, race::CatchKind::Rings), 0);
}

TEST(LevelTable, EveryLevelHasOneCatchGoalAndAPlaceItsLabelsName) {
  for (int level = 1; level <= race::kLevelCount; ++level) {
    const int chase = race::CatchesNeeded(level, race::CatchKind::Chase);
    const int rings = race::CatchesNeeded(level, race::CatchKind::Rings);
    // Comparing the two bools is an exclusive or: counts 3 and 0 pass, while 3 and 2 or 0 and 0
    // fail.
    EXPECT_TRUE((chase > 0) != (rings > 0)) << "level " << level;
    EXPECT_GE(race::LevelFor(level)->placeToWin, 1) << "level " << level;
  }
}

TEST(LevelTable, PlacesReadAsOrdinals) {
  // The last digit alone doesn't decide: 11 to 13 take "th", yet 21 and 22 return to "st" and
  // "nd".
  const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},  {10, "10th"},
                                               {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}};
  for (const auto& [place, text] : cases) EXPECT_EQ(race::Ordinal(place), text);
  EXPECT_EQ(race::GoalLabelName(3), "3rdText");
  // The argument is a level, so changing the first or last row's place breaks these texts.
  EXPECT_EQ(race::PlaceToWinText(1), "3rd or better");
  EXPECT_EQ(race::PlaceToWinText(race::kLevelCount), "1st");
}

}  // namespace
