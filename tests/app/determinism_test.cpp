// A headless run of the same input is the same every time: two runs give byte-identical traces
// and saved keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/game_run.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  std::vector<std::string> args;
};

class Determinism : public testing::TestWithParam<Case> {};

TEST_P(Determinism, TwoRunsOfTheSameInputTraceAndSaveTheSame) {
  std::vector<std::string> args = GetParam().args;
  // Puts the saved keys on standard output, so comparing the two outputs compares the saves as
  // well.
  args.push_back("--dump-prefs");
  // The runs have different names and so different folders; in a shared one the second would start
  // from the first's save.
  const testsupport::GameRun first = testsupport::RunGame("first", args);
  const testsupport::GameRun second = testsupport::RunGame("second", args);
  ASSERT_EQ(first.result.exitCode, 0) << first.result.err;
  ASSERT_EQ(second.result.exitCode, 0) << second.result.err;
  // Two empty traces would be equal and prove nothing.
  ASSERT_FALSE(first.trace.empty());
  // Line by line first, so that a difference shows where it starts.
  ASSERT_EQ(first.trace.size(), second.trace.size());
  for (std::size_t i = 0; i < first.trace.size(); ++i) {
    ASSERT_EQ(first.trace[i], second.trace[i]) << "trace line " << i + 1;
  }
  // The files themselves, byte by byte, which also covers what splitting into lines may drop.
  EXPECT_EQ(testsupport::ReadFile(first.dir / "trace.jsonl"), testsupport::ReadFile(second.dir / "trace.jsonl"));
  EXPECT_EQ(first.result.out, second.result.out) << "the saved keys (--dump-prefs) and the autopilot's lines";
}

const std::string kMenuScript = std::string(NR_SOURCE_DIR) + "/tests/menus/scripts/menu_to_race.txt";

// The last argument turns a row's name into the end of the test's name, so names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, Determinism,
    testing::Values(Case{"snow_race", {"--scene", "5_GamplaySnow", "--level", "8", "--autoplay", "--seconds", "45"}},
                    Case{"rage_race", {"--scene", "5_GamplayDesertRoad", "--level", "10", "--autoplay", "--seconds", "30"}},
                    Case{"menu_to_race", {"--autoplay", "--input", kMenuScript, "--seconds", "80"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
