// Scenes: the registry, loads at the end of the frame, background loads, and the QA trace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/trace.h"
#include "tests/platform/engine/probe.h"
#include "tests/support/files.h"

namespace engine {
namespace {

using fixture::EngineTest;
using fixture::Only;
using fixture::Probe;
using fixture::TakeLog;
using testing::ElementsAre;
using testing::IsEmpty;

// "paddock" (0) holds a probe "old"; "grid" (1) a probe "new".
class SceneTest : public EngineTest {
 protected:
  // Leaves every test with "paddock" active, frame 1 behind it and an empty log. The builders
  // capture this because they call the fixture's MakeProbe each time a scene is loaded.
  SceneTest() {
    engine.RegisterScene("paddock", 0, [this] { MakeProbe("old"); });
    engine.RegisterScene("grid", 1, [this] { MakeProbe("new"); });
    engine.LoadSceneNow("paddock");
    engine.RunFrame();
    TakeLog();
  }
  // Looked up on each call because a reload replaces the probe, and a stored reference would
  // dangle. Valid only while an object named "old" exists, since the result is not checked.
  Probe& old() { return *GameObject::Find("old")->GetComponent<Probe>(); }
};

TEST_F(EngineTest, ScenesAreFoundByNameAndByBuildIndex) {
  // Before the first load there is an active scene to ask for, but it is not valid.
  EXPECT_FALSE(SceneManager::GetActiveScene().IsValid());
  SceneManager::Register("menu", 0, [] {});
  SceneManager::Register("race", 3, [] {});
  EXPECT_TRUE(SceneManager::Exists("race"));
  // Names are matched with regard to case.
  EXPECT_FALSE(SceneManager::Exists("Race"));
  EXPECT_EQ(SceneManager::SceneByName("race").buildIndex, 3);
  EXPECT_EQ(SceneManager::SceneByBuildIndex(0).name, "menu");
  EXPECT_FALSE(SceneManager::SceneByName("shop").IsValid());
  // Build indices may leave gaps: 0 and 3 are taken here, so 1 finds nothing.
  EXPECT_FALSE(SceneManager::SceneByBuildIndex(1).IsValid());

  engine.LoadSceneNow("race");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "race");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 3);
  // Through the engine an unknown name throws, while SceneManager::LoadScene logs it and goes on.
  EXPECT_THROW(engine.LoadSceneNow("shop"), std::invalid_argument);
}

TEST_F(SceneTest, LoadSceneTakesEffectAtTheEndOfTheFrame) {
  struct Case {
    const char* what;
    std::function<void()> load;
  };
  const Case cases[] = {
      {"by name", [] { SceneManager::LoadScene("grid"); }},
      {"by build index", [] { SceneManager::LoadScene(1); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The previous round ended in "grid". Outside a frame this switches at once and gives a fresh
    // "old" without a hook.
    engine.LoadSceneNow("paddock");
    TakeLog();
    // Starts as false, so the test also fails if LateUpdate is not called at all.
    bool oldStillThere = false;
    old().hook = [&](Probe&, const std::string& callback) {
      // The load is requested in Update and its effect is looked for in LateUpdate of the same
      // frame, where nothing may have changed yet.
      if (callback == "Update") k.load();
      if (callback == "LateUpdate") {
        oldStillThere =
            GameObject::Find("old") && !GameObject::Find("new") && SceneManager::GetActiveScene().name == "paddock";
      }
    };
    engine.RunFrame();
    EXPECT_TRUE(oldStillThere);
    std::vector<std::string> log = TakeLog();
    // These two are not the subject. A frame of 1/60 s is shorter than the physics step of 0.02 s,
    // so whether a step falls into this frame depends on what has accumulated before.
    std::erase_if(log, [](const std::string& line) { return line == "old.Start" || line == "old.FixedUpdate"; });
    // The old scene is disabled, destroyed and freed before the new one wakes. "new.Start" is
    // missing because the new scene is built at the end of the frame and has had no frame of its
    // own yet.
    EXPECT_THAT(log, ElementsAre("old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy", "old.freed",
                                 "new.Awake", "new.OnEnable"));
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("new"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "grid");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  }
}

TEST_F(SceneTest, ANameOrBuildIndexTakenRefusesTheSceneAndAStandInKeepsTheIndex) {
  SceneManager::Register("race", 3, [] { GameObject::Create("real"); });
  // The first pair clashes by name with a free index, the second by index with a free name. Both
  // errors have to name the scene that was there first.
  for (const auto& [name, index] : {std::pair<const char*, int>{"race", 4}, {"shop", 3}}) {
    try {
      SceneManager::Register(name, index, [] {});
      ADD_FAILURE() << name << " at " << index << " was registered";
    } catch (const std::invalid_argument& clash) {
      EXPECT_THAT(clash.what(), testing::HasSubstr("clashes with the registered scene \"race\" (build index 3)"));
    }
  }
  // A refused registration leaves nothing behind, not even the name that was free.
  EXPECT_FALSE(SceneManager::Exists("shop"));
  EXPECT_THROW(engine.StandInScene("shop", [] {}), std::invalid_argument);
  // Swaps the builder alone: index 3 stays, and the first builder, which would make "real", does
  // not run.
  engine.StandInScene("race", [] { GameObject::Create("stand-in"); });
  engine.LoadSceneNow("race");
  EXPECT_NE(GameObject::Find("stand-in"), nullptr);
  EXPECT_EQ(GameObject::Find("real"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 3);
}

TEST_F(SceneTest, AnUnknownSceneLogsAndChangesNothing) {
  LogCapture log;
  SceneManager::LoadScene("nowhere");
  SceneManager::LoadScene(7);
  auto operation = SceneManager::LoadSceneAsync("nowhere");
  engine.RunFrames(5);
  // One line for each of the three refused loads; the five frames add none.
  EXPECT_EQ(log.Count("\n"), 3) << log.text();
  EXPECT_TRUE(log.Contains("nowhere"));
  EXPECT_TRUE(log.Contains("7"));
  EXPECT_TRUE(operation->isDone()) << "nothing will load: a routine awaiting it must go on";
  EXPECT_EQ(SceneManager::GetActiveScene().name, "paddock");
  EXPECT_NE(GameObject::Find("old"), nullptr);
  // Five frames log plenty of updates. The filter keeps those out and would show an OnDisable or
  // OnDestroy if the old scene had been touched.
  EXPECT_THAT(Only(TakeLog(), "old.On"), IsEmpty());
}

TEST_F(SceneTest, LoadSceneNowInsideAFrameWaitsForTheEndOfTheFrame) {
  old().hook = [this](Probe&, const std::string& callback) {
    // Outside a frame the same call switches at once. Here the scene is still being updated, so
    // replacing it on the spot would destroy the probe whose hook is running.
    if (callback == "Update") engine.LoadSceneNow("grid");
  };
  engine.RunFrame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "grid");
  const auto log = TakeLog();
  EXPECT_THAT(Only(log, "old.LateUpdate"), testing::SizeIs(1)) << "the old scene finished its frame";
  // The deferred request is carried out once; a second load would wake a second probe.
  EXPECT_THAT(Only(log, "new.Awake"), testing::SizeIs(1));
}

TEST_F(SceneTest, LoadSceneAsyncGrowsItsProgressOverAFewFramesThenIsDone) {
  Probe& keeper = MakeProbe("keeper");
  DontDestroyOnLoad(keeper.gameObject());
  // Drops the lines logged while keeper was set up, so that an "On" line found at the end can only
  // come from the switch.
  TakeLog();
  auto operation = SceneManager::LoadSceneAsync("grid");
  // The first entry is read before any frame has run, so the list holds one more value than the
  // number of frames.
  std::vector<float> progress{operation->progress()};
  // The limit of 30 ends the loop if the load gets stuck; the assertion after it then reports
  // that.
  while (!operation->isDone() && progress.size() < 30) {
    // Holds before each frame of the load: the background load leaves the old scene whole and
    // shows nothing of the new one until it is done.
    EXPECT_NE(GameObject::Find("old"), nullptr);
    EXPECT_EQ(GameObject::Find("new"), nullptr);
    engine.RunFrame();
    progress.push_back(operation->progress());
  }
  ASSERT_TRUE(operation->isDone());
  // With the first reading included, 3 to 10 values stand for 2 to 9 frames.
  EXPECT_GE(progress.size(), 3u);  // spread over a few frames
  EXPECT_LE(progress.size(), 10u);
  for (std::size_t i = 1; i < progress.size(); ++i) {
    // Strictly greater: each frame has to move the progress on, the last one included.
    EXPECT_GT(progress[i], progress[i - 1]) << i;
    EXPECT_LE(progress[i], 1.0f);
  }
  EXPECT_GE(progress.front(), 0.0f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_NE(GameObject::Find("new"), nullptr);  // switched the frame it was done
  EXPECT_EQ(GameObject::Find("old"), nullptr);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  // The kept object is carried over without being disabled or enabled again, not just found
  // afterwards.
  EXPECT_THAT(Only(TakeLog(), "keeper.On"), IsEmpty());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "grid");
}

TEST_F(SceneTest, ALaterLoadReplacesAPendingOneAndReleasesItsWaiters) {
  auto first = SceneManager::LoadSceneAsync("grid");
  // One frame is too few for a background load, so "grid" is still pending when the next request
  // arrives.
  engine.RunFrame();
  SceneManager::LoadScene("paddock");
  engine.RunFrame();
  // Done, although "grid" was never built. A routine awaiting the replaced load would otherwise
  // stay suspended for good.
  EXPECT_TRUE(first->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "paddock");
  EXPECT_EQ(GameObject::Find("new"), nullptr);
}

// The trace file's lines, parsed.
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  // parse throws on a malformed line, so a broken trace fails the test by itself.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST_F(EngineTest, TheTraceRecordsScenesActivityTimeScaleAndCallsByName) {
  const std::filesystem::path path = testsupport::FreshDir("trace") / "trace.jsonl";
  engine.SetTrace(Trace::Open(path));
  ASSERT_NE(engine.trace(), nullptr);
  engine.RegisterScene("garage", 2, [this] {
    Probe& a = MakeProbe("a");
    GameObject::Create("b", &a.transform());
  });
  engine.LoadSceneNow("garage");
  // Moves to frame 1, so the changes that follow, made between frames, carry frame 1 and a game
  // time of 1/60 s.
  engine.RunFrame();
  GameObject::Find("a")->transform().Find("b")->gameObject().SetActive(false);
  Time::SetTimeScale(0.5f);
  GameObject::Find("a")->GetComponent<Probe>()->Invoke("Ping", 0.1f);
  // The call falls due in frame 13; running on to frame 21 shows that it is recorded just once.
  engine.RunFrames(20);
  // Has to come before the file is read, or lines could still be waiting in a buffer.
  engine.SetTrace(nullptr);  // closes the file

  const std::vector<nlohmann::json> lines = ReadTrace(path);
  std::filesystem::remove(path);
  // Scene, activity, time scale and call. Creating "a" and "b" while the scene loads adds no
  // "active" lines.
  ASSERT_EQ(lines.size(), 4u);
  for (const nlohmann::json& line : lines) {
    for (const char* key : {"t", "rt", "frame", "ev"}) EXPECT_TRUE(line.contains(key)) << key << " in " << line;
  }
  EXPECT_EQ(lines[0]["ev"], "scene");
  EXPECT_EQ(lines[0]["name"], "garage");
  EXPECT_EQ(lines[0]["index"], 2);
  EXPECT_EQ(lines[0]["frame"], 0);

  EXPECT_EQ(lines[1]["ev"], "active");
  EXPECT_EQ(lines[1]["object"], "a/b");
  EXPECT_EQ(lines[1]["value"], false);
  EXPECT_EQ(lines[1]["frame"], 1);
  EXPECT_NEAR(lines[1]["t"].get<double>(), 1.0 / 60.0, 1e-6);

  EXPECT_EQ(lines[2]["ev"], "timescale");
  // 0.5 is exact in both float and double, so plain equality is enough here.
  EXPECT_EQ(lines[2]["value"], 0.5);

  EXPECT_EQ(lines[3]["ev"], "call");
  EXPECT_EQ(lines[3]["object"], "a");
  EXPECT_EQ(lines[3]["component"], "Probe");
  EXPECT_EQ(lines[3]["method"], "Ping");
  EXPECT_EQ(lines[3]["via"], "invoke");
  // Invoke passes no argument; the key is still written, with null as its value.
  EXPECT_TRUE(lines[3]["arg"].is_null());
  EXPECT_EQ(lines[3]["frame"], 13);  // 0.1 scaled seconds at half speed: 12 frames later
  EXPECT_NEAR(lines[3]["t"].get<double>(), 1.0 / 60.0 + 0.1, 1e-6);
  // Real time ignores the scale: 13 frames are 13/60, about 0.217 s, while the scaled time above
  // is 1/60 + 12/120, about 0.117 s.
  EXPECT_NEAR(lines[3]["rt"].get<double>(), 13.0 / 60.0, 1e-6);
}

TEST_F(EngineTest, ALineBuiltWhileAnotherIsBuiltLeavesBothWhole) {
  const std::filesystem::path path = testsupport::FreshDir("trace_nested") / "trace.jsonl";
  std::unique_ptr<Trace> trace = Trace::Open(path);
  ASSERT_NE(trace, nullptr);
  const std::string longText(200, 'x');  // longer than the lines before it: the borrowed buffer grows
  // The second round starts with whatever buffer the first one left behind.
  for (int round = 0; round < 2; ++round) {
    Trace::Line outer = trace->Event("outer");
    outer.Str("before", longText);
    // This line is a temporary and ends at the semicolon, while outer lives to the end of the
    // round. The inner line therefore reaches the file first, which is why the even positions
    // below are the inner ones.
    trace->Event("inner").Int("round", round);
    outer.Int("round", round);
  }
  // Closes the file before it is read back.
  trace.reset();

  const std::vector<nlohmann::json> lines = ReadTrace(path);
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 4u);
  for (int round = 0; round < 2; ++round) {
    const nlohmann::json& inner = lines[2 * round];
    const nlohmann::json& outer = lines[2 * round + 1];
    EXPECT_EQ(inner["ev"], "inner");
    EXPECT_EQ(inner["round"], round);
    EXPECT_EQ(outer["ev"], "outer");
    EXPECT_EQ(outer["before"], longText);
    EXPECT_EQ(outer["round"], round);
  }
}

TEST_F(EngineTest, ATraceThatCannotBeWrittenIsNullWithOneLogLine) {
  LogCapture log;
  // The folder is missing and Open does not create it. The caller gets null instead of an
  // exception.
  EXPECT_EQ(Trace::Open("/nonexistent-folder/trace.jsonl"), nullptr);
  EXPECT_EQ(log.Count("\n"), 1);
}

}  // namespace
}  // namespace engine
