// --screenshot writes the last frame the player would see, in a window (under Xvfb) or, with
// no display or headless, drawn offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

#include "platform/net/image.h"
#include "tests/app/sdl_leak_suppressions.h"
#include "tests/support/scoped_env.h"
#include "tests/support/process.h"

#include "tests/support/files.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testsupport::FreshDir;
using testsupport::ScopedEnv;
using testsupport::ReadFile;

// Binary mode and stream buffer iterators keep every byte, whitespace included. A file that cannot
// be opened gives an empty vector, which the tests then report as not a PNG.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the QA controls scene for one second at 640x360 and saves the picture as shot.png in dir.
// The extra arguments go last, so a test can add flags or give one of these a second time.
testsupport::ProcessResult Shoot(const fs::path& dir, std::vector<std::string> extra) {
  std::vector<std::string> args = {NINERIDER_EXE, "--qa-scenes", "--scene", "qa_controls", "--seconds", "1",
                                   "--size", "640x360", "--data-dir", dir.string(),
                                   "--screenshot", (dir / "shot.png").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return testsupport::RunProcess(args);
}

class ScreenshotTest : public testing::Test {
 protected:
  // A member, so that the variable is set before a test body starts the game.
  SdlLeakSuppressions lsan_;
};

TEST_F(ScreenshotTest, TheLastFrameIsAPngOfTheScene) {
  for (const bool headless : {false, true}) {
    SCOPED_TRACE(headless ? "headless" : "window, or offscreen without a display");
    const fs::path dir = FreshDir(headless ? "headless" : "window");
    auto r = Shoot(dir, headless ? std::vector<std::string>{"--headless"} : std::vector<std::string>{});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto image = engine::DecodeImage(ReadBytes(dir / "shot.png"));
    ASSERT_TRUE(image) << "not a PNG";
    ASSERT_EQ(image->width, 640);
    ASSERT_EQ(image->height, 360);
    std::set<std::tuple<int, int, int>> colours;
    // Four bytes make a pixel, and alpha is left out of the comparison.
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
      colours.emplace(image->rgba[i], image->rgba[i + 1], image->rgba[i + 2]);
    }
    // A blank or single-colour frame would also decode at the right size; the number of colours
    // tells it from a drawn scene.
    EXPECT_GT(colours.size(), 50u) << "a picture of the scene has many colours";
    // Inside the Gas button (lower right), clear of its caption: green.
    const std::size_t gas = (300u * 640u + 600u) * 4u;
    // Row 300, column 600: pixel 300 * 640 + 600 = 192600, so its red byte is at 770400.
    const int r8 = image->rgba[gas], g8 = image->rgba[gas + 1], b8 = image->rgba[gas + 2];
    // Green only has to lead red and blue by more than 60, so the exact shade may change, while a
    // grey or white pixel fails.
    EXPECT_GT(g8, r8 + 60);
    EXPECT_GT(g8, b8 + 60);
  }
}

// The race's mini-map: a box at the right edge under the pause button, its own background,
// the player's icon white among the pack's red ones.
TEST_F(ScreenshotTest, TheRaceShowsItsMiniMapWithThePlayerAndTheRiders) {
  const fs::path dir = FreshDir("minimap");
  // A real race this time, not the QA scene, driven by --autoplay for 20 seconds so that the map
  // has a player and riders to show.
  auto r = testsupport::RunProcess({NINERIDER_EXE, "--headless", "--scene", "5_GamplayDesert", "--level", "1",
                                    "--autoplay", "--seconds", "20", "--size", "640x360", "--data-dir", dir.string(),
                                    "--screenshot", (dir / "shot.png").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto image = engine::DecodeImage(ReadBytes(dir / "shot.png"));
  ASSERT_TRUE(image) << "not a PNG";
  int dark = 0, white = 0, red = 0, all = 0;
  // The map's rect, in image rows from the top, a pixel inside its edges.
  for (int y = 124; y < 196; ++y) {
    for (int x = 552; x < 623; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * 640u + static_cast<std::size_t>(x)) * 4u;
      const int r8 = image->rgba[i], g8 = image->rgba[i + 1], b8 = image->rgba[i + 2];
      ++all;
      // The three tests cannot overlap. Blended pixels at the icons' edges may fall in none of
      // them, yet still count in all.
      if (r8 < 40 && g8 < 40 && b8 < 50) ++dark;
      if (r8 > 235 && g8 > 235 && b8 > 235) ++white;
      if (r8 > 200 && g8 < 80 && b8 < 80) ++red;
    }
  }
  EXPECT_GT(dark, all / 2) << "the map's own background, not the desert";
  EXPECT_GT(white, 4) << "the player's icon";
  EXPECT_GT(red, 4) << "the riders' icons";
}

TEST_F(ScreenshotTest, WithNoOpenGlTheRunRefusesToStart) {
  // Set before Shoot so that the game starts with it, and kept until the test ends.
  ScopedEnv noGl("SDL_VIDEODRIVER", "dummy");  // SDL's driver without GL
  const fs::path dir = FreshDir("nogl");
  auto r = Shoot(dir, {"--headless"});
  // A run that refuses to start exits with 2; one that fails to write its picture, in the next
  // test, exits with 1.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--screenshot needs OpenGL"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenFailsTheRun) {
  const fs::path dir = FreshDir("unwritable");
  // This is the second --screenshot on the command line, after the writable one from Shoot, and
  // the test relies on the later one being used. Its folder is never created, so the file cannot
  // be opened.
  auto r = Shoot(dir, {"--headless", "--screenshot", (dir / "no_such_folder" / "shot.png").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write the screenshot"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace app
