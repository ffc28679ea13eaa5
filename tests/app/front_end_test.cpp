// The front end's flags and fallbacks, as the program runs them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/options.h"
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

// Each run gets its own --data-dir, which keeps the player's real folders out of the test.
testsupport::ProcessResult Ninerider(const fs::path& dir, std::vector<std::string> args) {
  args.insert(args.begin(), {NINERIDER_EXE, "--data-dir", dir.string()});
  return testsupport::RunProcess(args);
}

// The search goes on one character after each match, so overlapping ones count: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(FrontEndOptions, Size) {
  // The capital X is accepted as well as the small one.
  ParseResult good = ParseArgs({"--size", "640X360"});
  ASSERT_EQ(good.error, "");
  EXPECT_EQ(good.options.width, 640);
  EXPECT_EQ(good.options.height, 360);
  EXPECT_EQ(ParseArgs({}).options.width, 1280);
  // 15x360 and 640x8193 are well formed but out of range; the others are not two plain numbers
  // around one x.
  for (const char* bad : {"640", "640x", "x360", "640x360x2", "-640x360", "15x360", "640x8193", "axb", "640 x360"}) {
    EXPECT_NE(ParseArgs({"--size", bad}).error.find("--size needs WIDTHxHEIGHT"), std::string::npos) << bad;
  }
}

TEST(FrontEnd, WithoutADisplayOrAWindowTheRunIsHeadless) {
  struct Case {
    const char* display;
    const char* videoDriver;
    const char* line;
  };
  // The first row has no display at all. The second names one, but the dummy driver cannot give an
  // OpenGL window, so the game only learns of it when it tries to open one.
  const Case cases[] = {
      {nullptr, nullptr, "no display: running headless"},
      {":99", "dummy", "no window (SDL window: OpenGL support is either not configured"},
  };
  const fs::path dir = FreshDir("fallback");
  SdlLeakSuppressions lsan;
  for (const Case& c : cases) {
    // WAYLAND_DISPLAY is unset in both rows, or a desktop's own would count as a display.
    ScopedEnv display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", c.videoDriver);
    auto r = Ninerider(dir, {"--seconds", "6", "--progress"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(r.err, c.line), 1u) << r.err;
    // The clock moves 1/60 s a frame, whatever the machine's speed, so 5 s is exactly frame 300.
    EXPECT_NE(r.out.find("progress: 0 s, frame 1, scene Boot\nprogress: 5 s, frame 300"), std::string::npos)
        << "a virtual clock: " << r.out;
  }
}

TEST(FrontEnd, ProfilePrintsTheAverageCostOfEachPhase) {
  const fs::path dir = FreshDir("profile");
  auto r = Ninerider(dir, {"--headless", "--seconds", "1", "--profile", "--qa-scenes", "--scene", "qa_controls"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.rfind("profile frames=30 fps=", 0), 0u) << r.out;  // 60 frames, 30 of them warm-up
  // The space in front of each name matters: without it allocs_per_frame would also be found
  // inside steady_allocs_per_frame.
  for (const char* field : {" total_ms=", " input_ms=", " update_ms=", " physics_ms=", " draw_ms=", " end_ms=",
                            " steps_per_frame=", " allocs_per_frame=", " steady_allocs_per_frame="}) {
    EXPECT_NE(r.out.find(field), std::string::npos) << field;
  }
  EXPECT_NE(r.out.find(" steady_frames=0 "), std::string::npos) << "a second is not yet settled: " << r.out;

  // Past the settling seconds every frame of a still scene is steady, and makes no allocation.
  r = Ninerider(dir, {"--headless", "--seconds", "8", "--profile", "--qa-scenes", "--scene", "qa_controls"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // There must be steady frames first, or an average of 0.00 allocations would say nothing.
  EXPECT_EQ(r.out.find(" steady_frames=0 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" steady_allocs_per_frame=0.00"), std::string::npos) << r.out;
}

TEST(FrontEnd, QaScenesOnlyWhenAskedFor) {
  const fs::path dir = FreshDir("qa");
  // The scene that the profile test starts is unknown here, as --qa-scenes is left out.
  auto r = Ninerider(dir, {"--headless", "--scene", "qa_controls"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("unknown scene \"qa_controls\""), std::string::npos) << r.err;
}

}  // namespace
}  // namespace app
