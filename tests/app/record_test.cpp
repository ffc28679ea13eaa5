// --record writes the session's input as an input script, and --input plays it back: the same
// trace and saved keys headless, and a window's session replays headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/sdl_leak_suppressions.h"
#include "tests/support/scoped_env.h"
#include "tests/support/files.h"
#include "tests/support/game_run.h"
#include "tests/support/process.h"

namespace app {
namespace {

using testsupport::ScopedEnv;

namespace fs = std::filesystem;
using testsupport::ReadFile;

// From the boot scene through the menus into a desert race, with every kind of step: taps, a wait,
// presses, keys, pause and resume, the mouse and a finger.
constexpr const char* kSession =
    "7    tap PlayButton\n"
    "8    tap Mode1\n"
    "9    tap Desert\n"
    "9.5  tap SelectButton\n"
    "10.5 tap Level1\n"
    "11   wait Gas\n"
    "11.5 press Gas\n"
    "12   key A down\n"
    "12.5 key A up\n"
    "13   mouse down left 40 40\n"
    "13.1 mouse move 60 40\n"
    "13.2 mouse up left 60 40\n"
    "13.5 touch down 0 1200 100\n"
    "14   touch up 0 1200 100\n"
    "14.5 pause\n"
    "15   resume\n"
    "16   release Gas\n";

TEST(Record, ARecordedSessionReplaysToTheSameTraceAndSavedKeys) {
  const fs::path dir = testsupport::FreshDir("script");
  const fs::path script = dir / "session.txt", recording = dir / "recording.txt";
  std::ofstream(script) << kSession;
  const std::vector<std::string> common = {"--seconds", "30", "--dump-prefs"};

  std::vector<std::string> first = common;
  first.insert(first.end(), {"--input", script.string(), "--record", recording.string()});
  const testsupport::GameRun recorded = testsupport::RunGame("recorded", first);
  ASSERT_EQ(recorded.result.exitCode, 0) << recorded.result.err;
  const std::string text = ReadFile(recording);
  EXPECT_NE(text.find("# replay: ninerider --seed 12345 --size 1280x720 --input"), std::string::npos) << text;
  EXPECT_EQ(text.find("wait"), std::string::npos) << "a recording holds what happened, not what was waited for";
  for (const char* step : {" tap Level1\n", " press Gas\n", " key A down\n", " mouse move 60 40\n", " touch up 0 1200 100\n",
                           " pause\n", " release Gas\n"}) {
    EXPECT_NE(text.find(step), std::string::npos) << step << " in\n" << text;
  }

  std::vector<std::string> second = common;
  second.insert(second.end(), {"--input", recording.string()});
  const testsupport::GameRun replayed = testsupport::RunGame("replayed", second);
  ASSERT_EQ(replayed.result.exitCode, 0) << replayed.result.err;
  ASSERT_NE(testsupport::FindLine(replayed.trace, {{"ev", "scene"}, {"name", "5_GamplayDesert"}}), nullptr);
  EXPECT_EQ(ReadFile(replayed.dir / "trace.jsonl"), ReadFile(recorded.dir / "trace.jsonl"));
  EXPECT_EQ(replayed.result.out, recorded.result.out);  // the saved keys
  for (const fs::path& d : {dir, recorded.dir, replayed.dir}) fs::remove_all(d);
}

// A real window under Xvfb, clicked and typed into by xdotool: the recording of its mouse and keys
// replays headless to the same presses on the QA scene's buttons.
TEST(Record, AWindowsSessionReplaysHeadless) {
  SdlLeakSuppressions lsan;  // the X and GL libraries' own
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
  const fs::path dir = testsupport::FreshDir("window");
  const fs::path recording = dir / "recording.txt";
  const std::vector<std::string> scene = {"--qa-scenes", "--scene", "qa_controls", "--size", "640x360"};

  // Where the Gas button is on a 640x360 screen: the pointer line of a headless tap on it.
  std::ofstream(dir / "tap.txt") << "0.2 tap Gas\n";
  std::vector<std::string> tap = scene;
  tap.insert(tap.end(), {"--seconds", "0.5", "--input", (dir / "tap.txt").string()});
  const testsupport::GameRun located = testsupport::RunGame("located", tap);
  const testsupport::Json* down = testsupport::FindLine(located.trace, {{"ev", "pointer"}, {"phase", "down"}});
  ASSERT_NE(down, nullptr) << located.result.err;
  const std::string x = std::to_string((*down)["x"].get<int>());
  const std::string y = std::to_string(360 - (*down)["y"].get<int>());  // X counts rows from the top

  std::string game = NINERIDER_EXE;
  for (const std::string& arg : scene) game += " " + arg;
  game += " --seconds 6 --data-dir " + dir.string() + " --record " + recording.string();
  const std::string session = game + " & timeout 30 xdotool search --sync --name 'Nine Riders' >/dev/null; sleep 2; " +
                              "xdotool mousemove " + x + " " + y + " mousedown 1; sleep 0.5; xdotool mouseup 1; " +
                              "xdotool key h; wait";
  const auto windowed = testsupport::RunProcess(
      {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 640x360x24", "/bin/sh", "-c", session});
  ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
  const std::string text = ReadFile(recording);
  for (const char* step : {" mouse down left ", " mouse up left ", " key H down\n", " key H up\n"}) {
    EXPECT_NE(text.find(step), std::string::npos) << step << " in\n" << text;
  }

  std::vector<std::string> replay = scene;
  replay.insert(replay.end(), {"--seconds", "6", "--input", recording.string()});
  const testsupport::GameRun replayed = testsupport::RunGame("replayed", replay);
  ASSERT_EQ(replayed.result.exitCode, 0) << replayed.result.err;
  for (const char* method : {"Down", "Up", "PlayHorn"}) {
    EXPECT_NE(testsupport::FindLine(replayed.trace, {{"ev", "call"}, {"method", method}}), nullptr) << method;
  }
  for (const fs::path& d : {dir, located.dir, replayed.dir}) fs::remove_all(d);
}

TEST(Record, ARecordingThatCannotBeWrittenStopsTheRun) {
  const fs::path dir = testsupport::FreshDir("unwritable");
  const auto r = testsupport::RunProcess(
      {NINERIDER_EXE, "--headless", "--seconds", "1", "--record", (dir / "no_such_folder" / "r.txt").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write the recording"), std::string::npos) << r.err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace app
