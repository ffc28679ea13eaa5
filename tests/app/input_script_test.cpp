// The QA input script: what it reads, what it refuses (by line), and what it plays.
#include "app/input_script.h"

#include "app/input_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/bikekit/bike_camera.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "tests/app/qa_fixture.h"
#include "tests/support/process.h"

#include "tests/support/files.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testsupport::FreshDir;
using testsupport::ReadFile;
using Action = ScriptStep::Action;
using engine::KeyCode;

TEST(InputScriptParse, ReadsEveryActionAndSkipsComments) {
  const ParsedScript parsed = ParseInputScript(
      "# warm-up\n"
      "\n"
      "0 tap pause_button\n"
      "  0.5\tpress Gas   # hold\n"
      "4.25 release Gas\n"
      "5 key escape down\n"
      "5 key UpArrow up\n"
      "6 pause\n"
      "7 resume\n"
      "8 tap 5_Gamplay 2\n"
      "8 wait level_complete_screen\n"
      "9 quit\n");
  ASSERT_EQ(parsed.error, "");
  // Twelve lines give ten steps, as the comment and the blank line make none.
  ASSERT_EQ(parsed.steps.size(), 10u);
  const ScriptStep& press = parsed.steps[1];
  EXPECT_EQ(press.action, Action::Press);
  EXPECT_EQ(press.name, "Gas");
  EXPECT_DOUBLE_EQ(press.time, 0.5);
  EXPECT_EQ(press.line, 4);
  EXPECT_EQ(parsed.steps[3].key, KeyCode::Escape);
  EXPECT_TRUE(parsed.steps[3].down);
  EXPECT_FALSE(parsed.steps[4].down);
  EXPECT_EQ(parsed.steps[5].action, Action::Pause);
  EXPECT_EQ(parsed.steps[6].action, Action::Resume);
  EXPECT_EQ(parsed.steps[7].name, "5_Gamplay 2");  // names may hold spaces
  EXPECT_EQ(parsed.steps[8].action, Action::Wait);
  EXPECT_EQ(parsed.steps[8].name, "level_complete_screen");
  EXPECT_EQ(parsed.steps[9].action, Action::Quit);
}

TEST(InputScriptParse, ABadLineIsNamedByItsNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Times may be equal but not go back: 1 after 2 is refused, while the script above has two steps
  // at 5. Actions are matched by case, so Tap is unknown. A comment is cut off before the words
  // are counted, so "wait  # for what?" has no name.
  const Case cases[] = {
      {"0 tap Gas\n1 jump\n", "line 2: unknown action \"jump\""},
      {"soon tap Gas\n", "line 1: \"soon\" is not a time"},
      {"-1 tap Gas\n", "line 1: \"-1\" is not a time"},
      {"nan tap Gas\n", "line 1: \"nan\" is not a time"},
      {"1.5s tap Gas\n", "line 1: \"1.5s\" is not a time"},
      {"# c\n\n2\n", "line 3: a time needs an action"},
      {"1 press\n", "line 1: press needs the name of an object"},
      {"0 tap Gas\n1 wait  # for what?\n", "line 2: wait needs the name of an object"},
      {"1 key Hyper down\n", "line 1: \"Hyper\" is not a key name"},
      {"1 key W sideways\n", "line 1: key needs a key name, then down or up"},
      {"1 key W down now\n", "line 1: key needs a key name, then down or up"},
      {"1 pause now\n", "line 1: pause takes nothing after it"},
      {"2 tap Gas\n1 tap Gas\n", "line 2: time 1 is before the line above's 2"},
      {"1 Tap Gas\n", "line 1: unknown action \"Tap\""},
      {"1 mouse click left 1 2\n", "line 1: mouse needs down, move or up"},
      {"1 mouse down thumb 1 2\n", "line 1: mouse down and up need a button"},
      {"1 mouse move left 1 2\n", "line 1: mouse move needs x y"},
      {"1 mouse up left 1\n", "line 1: mouse down and up need a button"},
      {"1 touch down -1 1 2\n", "line 1: touch needs down, move or up, a finger number"},
      {"1 touch move 0 1 nan\n", "line 1: touch needs"},
      {"1 touch up 0 1 2 3\n", "line 1: touch needs"},
  };
  for (const Case& c : cases) {
    const ParsedScript parsed = ParseInputScript(c.text);
    // Compared from the start only, so a row may give just the beginning of a longer message.
    EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.text << " -> " << parsed.error;
    // One bad line refuses the whole script; the good lines above it are not handed out.
    EXPECT_TRUE(parsed.steps.empty());
  }
}

TEST(InputScriptParse, AByteOrderMarkAndEveryLineEndingAreRead) {
  // The literal is split after the mark because a hex escape takes every hex digit that follows:
  // \xBF0 would be read as one number.
  for (const char* text : {"\xEF\xBB\xBF" "0 tap Gas\n# c\n1 pause\n", "0 tap Gas\r\n# c\r\n1 pause\r\n",
                           "0 tap Gas\r# c\r1 pause", "\xEF\xBB\xBF" "0 tap Gas\r\n# c\r1 pause\n"}) {
    const ParsedScript parsed = ParseInputScript(text);
    ASSERT_EQ(parsed.error, "") << text;
    ASSERT_EQ(parsed.steps.size(), 2u) << text;
    EXPECT_EQ(parsed.steps[0].name, "Gas");
    EXPECT_EQ(parsed.steps[1].action, Action::Pause);
    EXPECT_EQ(parsed.steps[1].line, 3) << "lines are counted by every kind of ending";
  }
  // Only at the start is it a mark.
  EXPECT_EQ(ParseInputScript("0 tap Gas\n\xEF\xBB\xBF" "1 pause\n").error.rfind("line 2: ", 0), 0u);
}

// What a bad line quotes is shown, never obeyed, by the terminal.
TEST(InputScriptParse, ControlBytesInAQuotedBadLineAreEscaped) {
  struct Case {
    std::string text;
    const char* error;
  };
  // \xc2\x9b is a control character written in UTF-8, so both its bytes are escaped, while the é
  // beside the stray \xff is a letter and stays. The split literal keeps the 3 and 1 of "31m" out
  // of the escape before them.
  const Case cases[] = {
      {"1 \x1b[2Jhonk\n", R"(line 1: unknown action "\x1b[2Jhonk")"},
      {"1\x07 tap Gas\n", R"(line 1: "1\x07" is not a time)"},
      {"1 key \x7f\xc2\x9b" "31m down\n", R"(line 1: "\x7f\xc2\x9b31m" is not a key name)"},
      {"1 h\xff\xc3\xa9\n", "line 1: unknown action \"h\\xff\xc3\xa9\""},  // é stays; a stray byte does not
  };
  for (const Case& c : cases) {
    const ParsedScript parsed = ParseInputScript(c.text);
    EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
  }
}

// What the recorder writes reads back as the same steps.
TEST(InputScriptParse, RecordedStepsReadBackTheSame) {
  using Phase = ScriptStep::Phase;
  // Everything but the action keeps its default, which is also what the parser must leave in the
  // fields a line does not mention.
  auto step = [](Action action) {
    ScriptStep s;
    s.action = action;
    return s;
  };
  std::vector<ScriptStep> steps;
  for (Action named : {Action::Tap, Action::Press, Action::Release, Action::Wait}) {
    steps.push_back(step(named));
    steps.back().name = "5_Gamplay 2";
  }
  for (KeyCode key : {KeyCode::W, KeyCode::Escape, KeyCode::Alpha3, KeyCode::F11, KeyCode::RightAlt}) {
    steps.push_back(step(Action::Key));
    steps.back().key = key;
    // F11 goes up and the others down, so both directions are written and read.
    steps.back().down = key != KeyCode::F11;
  }
  steps.push_back(step(Action::Pause));
  steps.push_back(step(Action::Resume));
  steps.push_back(step(Action::Quit));
  for (Action pointer : {Action::Mouse, Action::Touch}) {
    for (Phase phase : {Phase::Down, Phase::Move, Phase::Up}) {
      steps.push_back(step(pointer));
      steps.back().phase = phase;
      // Touches carry a finger number and mouse buttons a button, but a mouse move has neither, so
      // its id must read back as 0.
      steps.back().id = pointer == Action::Touch ? 3 : phase == Phase::Move ? 0 : 2;
      // 0.1f has no exact binary value, so it comes back equal only if it is written with enough
      // digits.
      steps.back().position = {640.25f, 0.1f};
    }
  }
  std::string text;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].time = 0.1 * static_cast<double>(i) + 1.0 / 3.0;
    // FormatStep gives the line without its time, so the time is put in front here: step 12 is
    // written as 12e-1, which is 1.2 s. The times rise with i, as the parser demands.
    text += std::to_string(i) + "e-1 " + FormatStep(steps[i]) + "\n";
  }
  const ParsedScript parsed = ParseInputScript(text);
  ASSERT_EQ(parsed.error, "") << text;
  ASSERT_EQ(parsed.steps.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const ScriptStep& a = steps[i];
    const ScriptStep& b = parsed.steps[i];
    EXPECT_EQ(FormatStep(b), FormatStep(a));
    EXPECT_TRUE(a.action == b.action && a.name == b.name && a.key == b.key && a.down == b.down &&
                a.phase == b.phase && a.id == b.id && a.position.x == b.position.x && a.position.y == b.position.y)
        << FormatStep(a);
  }
}

TEST(InputScriptParse, KeyNames) {
  EXPECT_EQ(KeyCodeNamed("w"), KeyCode::W);
  EXPECT_EQ(KeyCodeNamed("Z"), KeyCode::Z);
  EXPECT_EQ(KeyCodeNamed("LEFTARROW"), KeyCode::LeftArrow);
  EXPECT_EQ(KeyCodeNamed("Alpha7"), KeyCode::Alpha7);
  EXPECT_EQ(KeyCodeNamed("f12"), KeyCode::F12);
  // F0, F13 and Alpha10 lie just outside their ranges; None and Count must not pass for keys
  // either.
  for (const char* bad : {"", "F13", "F0", "Alpha10", "alpha", "ww", "None", "Count"}) {
    EXPECT_FALSE(KeyCodeNamed(bad)) << bad;
  }
}

// Plays scripts on an engine in this process. A test calls Load once, then Play for as many frames
// as it needs, and reads the probes on the scene's objects in between.
class InputScriptRun : public QaFixture {
 protected:
  void Load(const char* text) {
    ParsedScript parsed = ParseInputScript(text);
    ASSERT_EQ(parsed.error, "");
    script.emplace(std::move(parsed.steps));
  }
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Due steps go in before the frame runs, so the game sees them in that same frame. A frame
      // is 1/60 s.
      script->RunDue(engine.realtime(), *input);
      engine.RunFrame();
    }
  }
  // Empty until Load fills it, so Play must not come first.
  std::optional<InputScript> script;
};

TEST_F(InputScriptRun, StepsReachTheGameWhenTheirTimeComes) {
  Load(
      "0 tap pause_button\n"
      "0.5 press Gas\n"
      "0.5 key C down\n"
      "1 release Gas\n"
      "1 key H down\n"
      "1 pause\n");
  Play(45);  // to 0.75 s
  EXPECT_EQ(Probe("pause_button").clicks, 1);
  EXPECT_EQ(Probe("Gas").downs, 1);
  // Gas is still held at 0.75 s, since its release is due at 1 s.
  EXPECT_EQ(Probe("Gas").ups, 0);
  EXPECT_TRUE(engine::Camera::main()->gameObject().GetComponent<engine::BikeCamera>()->reverseView);
  EXPECT_EQ(Probe("HUD").horns, 0);
  EXPECT_FALSE(engine::Device::paused());
  // To 1.25 s, past the steps at 1 s.
  Play(30);
  EXPECT_EQ(Probe("Gas").ups, 1);
  EXPECT_EQ(Probe("HUD").horns, 1);
  EXPECT_TRUE(engine::Device::paused());
  EXPECT_TRUE(script->done());
}

// The script's clock stops at a wait's time until its object is active in the hierarchy, then
// runs on from there.
TEST_F(InputScriptRun, AWaitHoldsTheScriptUntilItsObjectIsActive) {
  engine::GameObject& screen = engine::GameObject::Create("Screen", &engine::GameObject::Find("HUD")->transform());
  engine::GameObject::Create("Inner", &screen.transform());
  // Inner stays active itself; only its parent is switched off, so a check of the object's own
  // flag would end the wait too early.
  screen.SetActive(false);
  Load(
      "0 wait HUD\n"  // already active: no time lost
      "0.25 tap pause_button\n"
      "0.5 wait Inner\n"  // active itself, but its parent is not
      "0.5 tap pause_button\n"
      "1.5 press Gas\n");
  Play(120);  // to 2 s
  // One click only: the tap after the wait has the same time as the wait and must still be held
  // back.
  EXPECT_EQ(Probe("pause_button").clicks, 1);
  EXPECT_FALSE(script->done());

  screen.SetActive(true);
  const double seen = engine.realtime();
  Play(2);
  EXPECT_EQ(Probe("pause_button").clicks, 2) << "in the frame that first sees it";
  // The script stood still from 0.5 s until the object was seen at about 2 s, so some 1.5 s were
  // lost. The wait for HUD added nothing.
  EXPECT_NEAR(script->waited(), seen - 0.5, 1e-9);
  Play(58);  // to just before a second after it
  EXPECT_EQ(Probe("Gas").downs, 0);
  // The press at 1.5 is one second after the wait's 0.5, so it comes 60 frames after the object
  // was seen; the second frame leaves room for rounding.
  Play(2);
  EXPECT_EQ(Probe("Gas").downs, 1);
  EXPECT_TRUE(script->done());
}

TEST_F(InputScriptRun, AReleaseFollowsItsButtonWhereverItMoved) {
  Load("0 press Gas\n0.5 release Gas\n1 resume\n");
  Play(10);
  // The button moves while the game is paused, and the release at 0.5 s comes before the resume at
  // 1 s.
  engine::Device::NotifyPause(true);
  engine::GameObject::Find("Gas")->transform().SetLocalPosition({0, 0, 1});  // to the middle of the screen
  Play(60);
  // The pointer went down at the old place. Let go there it would miss the button and make no
  // click, so the release has to look up where the button is now.
  EXPECT_EQ(Probe("Gas").ups, 1);
  EXPECT_EQ(Probe("Gas").clicks, 1);  // released over it: a click
  EXPECT_FALSE(engine::Device::paused());
}

TEST_F(InputScriptRun, ANameWithControlBytesIsLoggedEscaped) {
  Load("0 tap Bad\x1b[2JName\n");
  engine::LogCapture log;
  Play(2);
  // A name that matches no object is only logged, and the script goes on.
  EXPECT_TRUE(log.Contains(R"(input: no object "Bad\x1b[2JName" with a hit box on screen)")) << log.text();
}

// Every name pressed gets a pointer of its own; a hundred thousand of them are no slower each
// than the first (a list searched at every press would take minutes here).
TEST_F(InputScriptRun, AHundredThousandDistinctNamesArePlayed) {
  constexpr int kNames = 100000;
  std::string text;
  for (int i = 0; i < kNames; ++i) text += "0 press Button" + std::to_string(i) + "\n";
  text += "1 press Gas\n1.5 release Gas\n";
  Load(text.c_str());
  engine::LogCapture log;  // each press of a missing object says so
  // 100 frames are about 1.67 s, enough to pass the release at 1.5 s.
  Play(100);
  EXPECT_TRUE(script->done());
  // One line for each name: no press is dropped or merged with another, though all are due in the
  // same frame.
  EXPECT_EQ(log.Count("no object \"Button"), kNames);
  EXPECT_EQ(Probe("Gas").downs, 1);
  EXPECT_EQ(Probe("Gas").clicks, 1);
}

// The whole program: a script file through --input, headless, seen in the trace.
testsupport::ProcessResult RunScript(const fs::path& dir, const std::string& script, double seconds) {
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the game starts.
  std::ofstream(dir / "input.txt") << script;
  return testsupport::RunProcess({NINERIDER_EXE, "--headless", "--qa-scenes", "--scene", "qa_controls", "--seconds",
                                  std::to_string(seconds), "--data-dir", dir.string(), "--input",
                                  (dir / "input.txt").string(), "--trace", (dir / "trace.jsonl").string()});
}

TEST(InputScriptApp, ATapReachesTheButtonsBindingThroughTheUi) {
  const fs::path dir = FreshDir("tap");
  // The run lasts 1.5 s, so both steps fall inside it. The tap goes by the object's name and the
  // horn by a key, and both must end as calls through the UI.
  auto r = RunScript(dir, "# the pause button, then the horn\n0.5 tap pause_button\n1 key H down\n", 1.5);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string trace = ReadFile(dir / "trace.jsonl");
  EXPECT_NE(trace.find(R"("ev":"call","object":"HUD/pause_button","component":"QaProbe","method":"Click","arg":null,"via":"ui"})"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find(R"("ev":"call","object":"HUD","component":"QaProbe","method":"PlayHorn","arg":null,"via":"ui"})"),
            std::string::npos)
      << trace;
}

TEST(InputScriptApp, ABadScriptStopsTheRunWithItsLine) {
  const fs::path dir = FreshDir("bad");
  auto r = RunScript(dir, "0 tap Gas\n\n1 honk\n", 1);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("input.txt, line 3: unknown action \"honk\""), std::string::npos) << r.err;

  auto missing = testsupport::RunProcess({NINERIDER_EXE, "--headless", "--data-dir", dir.string(), "--input",
                                          (dir / "none.txt").string()});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("cannot read the input script"), std::string::npos) << missing.err;
}

TEST(InputScriptApp, OnlyARegularFileOfASensibleSizeIsRead) {
  const fs::path dir = FreshDir("files");
  const fs::path big = dir / "big.txt";
  std::ofstream(big) << "0 tap Gas\n";
  // One byte over the limit. The file still begins with a good line, so only its size can be the
  // reason to refuse it.
  fs::resize_file(big, kMaxInputScriptBytes + 1);  // sparse: costs no disk
  struct Case {
    std::string path;
    std::string error;
  };
  // /dev/zero never ends, so reading it to the end would not return; it has to be refused for its
  // kind before that. The directory is refused with the same words.
  const Case cases[] = {
      {dir.string(), "ninerider: the input script " + dir.string() + " is not a regular file"},
      {"/dev/zero", "ninerider: the input script /dev/zero is not a regular file"},
      {big.string(), "ninerider: the input script " + big.string() + " is larger than 16 MiB"},
  };
  for (const Case& c : cases) {
    const auto r = testsupport::RunProcess(
        {NINERIDER_EXE, "--headless", "--seconds", "1", "--data-dir", dir.string(), "--input", c.path});
    EXPECT_EQ(r.exitCode, 2) << c.path;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace app
