// The built game from the older mode screen through the series map into its race, played by
// scripts/level_from_map.txt and checked on the trace.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;
using testsupport::GameRun;
using testsupport::Saved;
using testsupport::Scenes;

// Both tests launch the game as a separate process and judge it from outside, by exit code, output
// and recorded trace. The first starts from a saved "Level" of 3 and checks the order of scenes,
// then that the chosen level was saved between the tap and the opening of the race. The second
// runs each scene with and without the debug variable.
TEST(LevelMapRun, AModeALevelAndPlayOnTheSeriesMapStartTheRaceOfThatLevel) {
  const fs::path script = fs::path(NR_SOURCE_DIR) / "tests/levels/scripts/level_from_map.txt";
  const GameRun run = testsupport::RunGame("level_from_map", {"--scene", "2_ModeSelection", "--input", script.string(),
                                                              "--seconds", "5"},
                                           {{"Level", 3}});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;

  const auto scenes = Scenes(run);
  const std::vector<std::string> expected = {"2_ModeSelection", "levels_series", "4_Gamplay"};
  ASSERT_EQ(scenes.size(), expected.size()) << run.result.err;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(scenes[i].first, expected[i]);
  // The play tap comes at 2.5 s. At 60 frames a second 1.5 frames are 0.025 s, so a race opening
  // one frame after the tap, at about 2.517 s, fails, as does one later than 2.7 s.
  EXPECT_GT(scenes[2].second, 2.5 + 1.5 / 60) << "a background load takes a few frames after the tap";
  EXPECT_LT(scenes[2].second, 2.5 + 0.2);

  const auto chosen = Saved(run, "levelConditions", 3);
  ASSERT_TRUE(chosen) << run.result.err;
  EXPECT_GE(*chosen, 2.5);
  EXPECT_LT(*chosen, scenes[2].second) << "saved by the play button, before the race opened";
  EXPECT_TRUE(Saved(run, "levelConditions", 1)) << "the map repaired the missing key first";
}

// A developer's lines stay out of a player's log unless asked for.
TEST(LevelMapRun, TheTileMapsAndTheQaTrackWriteDebugLinesOnlyWhenAsked) {
  struct Case {
    const char* scene;
    const char* line;  // a debug line of that scene
  };
  const Case cases[] = {{"levels_tiles", "debug: 1\n"}, {"levels_pages", "debug: first0\n"}, {"qa_bike_ai", "debug: Angle "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    for (const bool asked : {false, true}) {
      if (asked) setenv("NINERIDER_DEBUG", "1", 1);
      const GameRun run = testsupport::RunGame(std::string(c.scene) + (asked ? "_debug" : ""),
                                               {"--scene", c.scene, "--seconds", "8"});
      // Cleared before the first fatal check, so that a failure cannot leave the variable set for
      // later runs in this process.
      unsetenv("NINERIDER_DEBUG");
      ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
      const std::string log = testsupport::ReadFile(run.dir / "ninerider.log");
      EXPECT_EQ(run.result.err.find(c.line) != std::string::npos, asked) << run.result.err;
      EXPECT_EQ(log.find(c.line) != std::string::npos, asked);
      EXPECT_EQ(run.result.out.find("Angle"), std::string::npos);
      if (!asked) {
        // Wider than the check above: without the variable no debug line of any kind may reach the
        // log.
        EXPECT_EQ(log.find("debug: "), std::string::npos) << log;
      }
    }
  }
}

}  // namespace
