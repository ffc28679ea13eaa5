// The game itself, headless, racing level 1 in the desert on its autopilot: the race ends, the
// result and the place are printed, and a win is paid and unlocked in the saved progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "race/level_table.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;

testsupport::ProcessResult Ninerider(std::vector<std::string> args) {
  args.insert(args.begin(), NINERIDER_EXE);
  return testsupport::RunProcess(args);
}

TEST(Autoplay, DesertLevelOneIsRiddenToItsEndAndAWinIsSaved) {
  const fs::path dir = testsupport::FreshDir("run");
  // --seconds only caps a run whose race never ends; the autopilot ends the run with the race.
  const auto run = Ninerider({"--headless", "--scene", "5_GamplayDesert", "--level", "1", "--autoplay", "--data-dir",
                              dir.string(), "--dump-prefs", "--seconds", "900"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  std::smatch result;
  ASSERT_TRUE(std::regex_search(run.out, result, std::regex(R"(result: (won|lost)\b)"))) << run.out;
  std::smatch place;
  ASSERT_TRUE(std::regex_search(run.out, place, std::regex(R"(place (\d+))"))) << run.out;
  EXPECT_EQ(result[1], "won") << run.out;
  EXPECT_LE(std::stoi(place[1]), race::LevelFor(1)->placeToWin);
  EXPECT_NE(run.out.find("NormalDesert1=1\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Coins=" + std::to_string(race::LevelFor(1)->reward) + "\n"), std::string::npos) << run.out;
}

}  // namespace
