// The game itself, headless, on its autopilot: the player's bike rides the desert's level 1 route
// on throttle and steering pointers pressed on its touch buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& fragment) {
  int n = 0;
  for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

// Trace lines of a finger going down on the button of that name.
int PressesOn(const std::string& trace, const std::string& button) {
  std::istringstream lines(trace);
  int n = 0;
  for (std::string line; std::getline(lines, line);) {
    // Both fragments must be on the same line. The closing quote after the button's name keeps a
    // longer name with the same beginning from matching.
    n += line.find(R"("ev":"pointer","phase":"down")") != std::string::npos &&
         line.find("\"object\":\"HUDCamera/BikeUI/" + button + "\"") != std::string::npos;
  }
  return n;
}

TEST(AutoplayRoute, ThePlayersBikeRidesTheRouteOnItsTouchButtons) {
  const fs::path dir = testsupport::FreshDir("run");
  const fs::path tracePath = dir / "trace.jsonl";
  const auto run = testsupport::RunProcess({NINERIDER_EXE, "--headless", "--scene", "5_GamplayDesert", "--level", "1",
                                            "--autoplay", "--seconds", "120", "--data-dir", dir.string(), "--trace",
                                            tracePath.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::stringstream trace;
  trace << std::ifstream(tracePath).rdbuf();
  const std::string lines = trace.str();

  EXPECT_GE(Count(run.out, "autoplay: t="), 3) << "a line per 10 s of game\n" << run.out;
  EXPECT_EQ(Count(run.out, "autoplay: result: "), 1) << run.out;
  for (const char* button : {"Gas", "Left", "Right"}) EXPECT_GE(PressesOn(lines, button), 1) << button;
  EXPECT_GE(Count(lines, R"("ev":"autoplay","point":)"), 50) << "route points passed, 20 to 30 m apart";
  EXPECT_EQ(Count(lines, R"("ev":"autoplay","point":0,"passed":1,)"), 1) << "from the first point of the route";
}

}  // namespace
