// Routines: C++20 coroutines resumed once per frame.
#include "platform/engine/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene_manager.h"
#include "tests/platform/engine/probe.h"

namespace engine {
namespace {

using fixture::CallLog;
using fixture::EngineTest;
using fixture::Only;
using fixture::TakeLog;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Logs when it goes out of scope: shows that a routine's frame was destroyed.
struct ScopeNote {
  std::string text;
  // The line carries no "@frame" suffix, unlike the ones Runner logs. A copy of a note would log a
  // second time, so each use builds it in place as a local of the coroutine.
  ~ScopeNote() { CallLog().push_back(text); }
};

// Routines are member functions of a behaviour: their frame keeps `this`, never a dangling capture.
// Each logs "<what>@<frame>".
class Runner : public Behaviour {
 public:
  // Polled by the predicate in Until(); the test sets it between frames, so the next frame is the
  // first that can see it.
  bool go = false;
  // Kept as a member so the test can poll isDone() while the routine is suspended on the same
  // operation.
  std::shared_ptr<SceneLoadOperation> load;

  // The tag comes by value because a coroutine copies its parameters into its frame. A reference
  // would dangle after the first suspension, since callers pass temporaries such as "s".
  Routine Steps(std::string tag) {
    Note(tag + " a");
    co_await NextFrame{};
    Note(tag + " b");
    co_await NextFrame{};
    Note(tag + " c");
  }
  Routine Instant() {
    Note("instant");
    // Without a co_return or co_await in the body this would be an ordinary function that returns
    // no Routine.
    co_return;
  }
  Routine Scaled(float seconds) {
    co_await WaitForSeconds{seconds};
    Note("scaled");
  }
  Routine Realtime(float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    Note("real");
  }
  Routine Until() {
    // The predicate reads go through this, so the routine has to be gone before the behaviour is
    // freed.
    co_await WaitUntil{[this] { return go; }};
    Note("until");
  }
  Routine Load(std::string scene) {
    load = SceneManager::LoadSceneAsync(scene);
    co_await load;
    // Reads the active scene after the wait, so the log shows that the switch had already happened
    // when the routine resumed.
    Note("loaded " + SceneManager::GetActiveScene().name);
  }
  Routine Parent() {
    Note("parent in");
    // The child's first part runs inside this await, in the same frame. The parent goes on once
    // the child has ended, not when it merely suspends.
    co_await Child();
    Note("parent out");
  }
  Routine Child() {
    Note("child in");
    co_await NextFrame{};
    Note("child mid");
    co_await NextFrame{};
    Note("child out");
  }
  Routine Forever(std::string tag) {
    for (;;) {
      Note(tag);
      co_await NextFrame{};
    }
  }
  Routine Throws(bool atOnce) {
    Note("thrower");
    // Either way the body is a coroutine, so the throw goes through the routine's own machinery.
    // With atOnce it happens while StartCoroutine is still running, otherwise in the next frame's
    // resumption.
    if (!atOnce) co_await NextFrame{};
    throw std::runtime_error("spun out");
  }
  Routine Holding(std::string text) {
    ScopeNote note{text};
    // 100 seconds are 6000 frames at 60 a second, far beyond what the tests run. The note is
    // therefore logged because the suspended frame was destroyed, not because the wait ran out.
    co_await WaitForSeconds{100};
  }
  Routine DestroysItself() {
    ScopeNote note{"self frame freed"};
    co_await NextFrame{};
    // Destruction is deferred, so the body runs on to its next suspension. The frame is then freed
    // while suspended there, and the last note is never reached.
    Destroy(gameObject());
    Note("still running after destroy");
    co_await NextFrame{};
    Note("never");
  }

 private:
  // The frame count is read when the line is logged, so the suffix tells in which frame the
  // routine was resumed.
  void Note(const std::string& what) { CallLog().push_back(what + "@" + std::to_string(Time::frameCount())); }
};

class RoutineTest : public EngineTest {
 protected:
  Runner& MakeRunner(const std::string& name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent).AddComponent<Runner>();
  }
  // Initialised after the EngineTest base, so the engine member already exists when the object is
  // created.
  Runner& runner = MakeRunner("runner");
};

TEST_F(RoutineTest, StartCoroutineRunsAtOnceUpToTheFirstSuspension) {
  const Coroutine handle = runner.StartCoroutine(runner.Steps("s"));
  EXPECT_TRUE(handle);
  EXPECT_THAT(TakeLog(), ElementsAre("s a@0"));
  // One frame more than the routine needs: it ends in frame 2, and the third shows that nothing is
  // resumed after that.
  engine.RunFrames(3);
  EXPECT_THAT(TakeLog(), ElementsAre("s b@1", "s c@2"));
  EXPECT_EQ(engine.routines().count(), 0u);

  // The frame count stands at 3 after the run above, hence the suffix below. A routine that
  // finishes during the call gives back an empty handle.
  EXPECT_FALSE(runner.StartCoroutine(runner.Instant()));  // over before it returns
  EXPECT_THAT(TakeLog(), ElementsAre("instant@3"));
}

TEST_F(RoutineTest, WaitForSecondsIsScaledAndWaitForSecondsRealtimeIsNot) {
  struct Case {
    bool realtime;
    float timeScale;
    int frames;  // until it resumes, counted from the start; 0: never
  };
  // A scaled frame adds timeScale / 60 seconds to the wait. At 0.5 one second takes 120 frames, at
  // 4 it takes 15, and at 0 the wait never advances. The realtime rows stay at 60 whatever the
  // scale.
  const Case cases[] = {{false, 1.0f, 60}, {false, 0.5f, 120}, {false, 0.0f, 0}, {false, 4.0f, 15},
                        {true, 1.0f, 60},  {true, 0.5f, 60},   {true, 0.0f, 60}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.realtime ? "realtime " : "scaled ") << k.timeScale);
    Time::SetTimeScale(k.timeScale);
    // The cases share one engine, so the frame count keeps growing and the expected frame has to
    // be relative to this one.
    const long long start = Time::frameCount();
    runner.StartCoroutine(k.realtime ? runner.Realtime(1.0f) : runner.Scaled(1.0f));
    // More than the longest wait of 120 frames, so the exact match below also shows that the
    // routine resumes just once.
    engine.RunFrames(200);
    const std::string what = k.realtime ? "real@" : "scaled@";
    if (k.frames == 0) {
      EXPECT_THAT(TakeLog(), IsEmpty());
    } else {
      EXPECT_THAT(TakeLog(), ElementsAre(what + std::to_string(start + k.frames)));
    }
    // The case with scale 0 leaves its routine waiting. Left alone, it would go on under the next
    // scale and add a second line to that case's log.
    runner.StopAllCoroutines();
  }
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameItsPredicateHolds) {
  runner.StartCoroutine(runner.Until());
  engine.RunFrames(5);
  EXPECT_THAT(TakeLog(), IsEmpty());
  // Set between frames 5 and 6, so frame 6 is the first poll that finds it true. Frame 7 then
  // shows that the routine does not log again.
  runner.go = true;
  engine.RunFrames(2);
  EXPECT_THAT(TakeLog(), ElementsAre("until@6"));

  runner.StartCoroutine(runner.Until());  // holds already: no suspension at all
  EXPECT_THAT(TakeLog(), ElementsAre("until@7"));
}

TEST_F(RoutineTest, AwaitingASceneLoadResumesOnceItIsDone) {
  engine.RegisterScene("menu", 0, [] {});
  engine.RegisterScene("race", 1, [] {});
  engine.LoadSceneNow("menu");
  Runner& loader = MakeRunner("loader");
  // The loader was made while "menu" was active. Unless it outlives the switch, its routine would
  // be destroyed with it and never log.
  DontDestroyOnLoad(loader.gameObject());
  loader.StartCoroutine(loader.Load("race"));
  ASSERT_TRUE(loader.load);
  while (!loader.load->isDone()) {
    EXPECT_THAT(TakeLog(), IsEmpty());
    // Bounds the loop: a load that never finishes fails the test instead of hanging it.
    ASSERT_LT(Time::frameCount(), 30);
    engine.RunFrame();
  }
  // The operation finishes with the scene switch at the end of a frame, after the routines have
  // had their turn. The waiting routine therefore logs one frame later.
  const long long doneIn = Time::frameCount();
  engine.RunFrame();
  EXPECT_THAT(TakeLog(), ElementsAre("loaded race@" + std::to_string(doneIn + 1)));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItAndResumesWhenItEnds) {
  runner.StartCoroutine(runner.Parent());
  EXPECT_THAT(TakeLog(), ElementsAre("parent in@0", "child in@0"));
  engine.RunFrames(4);
  const std::vector<std::string> log = TakeLog();
  // An assertion that stops the test, since the lines below index into the log.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "child mid@1");
  EXPECT_EQ(log[1], "child out@2");
  // Routines resume in start order: the parent, started first, finds its child ended in the next frame.
  EXPECT_EQ(log[2], "parent out@3");
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, RoutinesResumeOncePerFrameInStartOrder) {
  Runner& other = MakeRunner("other");
  // The starts alternate between two behaviours. Order kept per behaviour would give A, C, B, D,
  // so the expected log proves one order across all of them.
  const Coroutine a = runner.StartCoroutine(runner.Forever("A"));
  other.StartCoroutine(other.Forever("B"));
  runner.StartCoroutine(runner.Forever("C"));
  other.StartCoroutine(other.Forever("D"));
  // Drops the four lines logged at frame 0, when each routine ran up to its first suspension.
  TakeLog();
  engine.RunFrame();
  EXPECT_THAT(TakeLog(), ElementsAre("A@1", "B@1", "C@1", "D@1"));

  runner.StopCoroutine(a);
  engine.RunFrame();
  EXPECT_THAT(TakeLog(), ElementsAre("B@2", "C@2", "D@2"));
  // E logs once at frame 2 as it starts, then takes its turn last. It does not inherit the place
  // that A left free.
  runner.StartCoroutine(runner.Forever("E"));
  engine.RunFrames(2);
  EXPECT_THAT(TakeLog(), ElementsAre("E@2", "B@3", "C@3", "D@3", "E@3", "B@4", "C@4", "D@4", "E@4"));
}

TEST_F(RoutineTest, RoutinesStopWhenTheObjectGoesInactiveOrIsDestroyedButNotWhenDisabled) {
  struct Case {
    const char* what;
    std::function<void(Runner&, GameObject&)> act, undo;  // (runner, its parent)
    bool keepsRunning;
  };
  auto nothing = [](Runner&, GameObject&) {};
  // Each row stops the routines in its own way, or leaves them alone in the first row. The two
  // rows that destroy something undo nothing, because r is gone by the time undo is called.
  const Case cases[] = {
      {"behaviour disabled", [](Runner& r, GameObject&) { r.SetEnabled(false); }, nothing, true},
      {"object inactive", [](Runner& r, GameObject&) { r.gameObject().SetActive(false); },
       [](Runner& r, GameObject&) { r.gameObject().SetActive(true); }, false},
      {"parent inactive", [](Runner&, GameObject& p) { p.SetActive(false); },
       [](Runner&, GameObject& p) { p.SetActive(true); }, false},
      {"moved under an inactive object",
       [](Runner& r, GameObject& p) {
         // Detached first, so that r is still active when its old parent is switched off. It then
         // becomes inactive through the reparenting itself and not through a SetActive call above
         // it.
         r.transform().SetParent(nullptr);
         p.SetActive(false);
         r.transform().SetParent(&p.transform());
       },
       [](Runner&, GameObject& p) { p.SetActive(true); }, false},
      {"behaviour destroyed", [](Runner& r, GameObject&) { Destroy(r); }, nothing, false},
      {"object destroyed", [](Runner& r, GameObject&) { Destroy(r.gameObject()); }, nothing, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GameObject& parent = GameObject::Create("parent");
    Runner& r = MakeRunner("r", &parent.transform());
    r.StartCoroutine(r.Forever("t"));
    // Two routines for two questions: "t" shows whether resuming goes on, and this one shows
    // whether a suspended frame is freed.
    r.StartCoroutine(r.Holding("frame freed"));
    TakeLog();
    k.act(r, parent);
    engine.RunFrames(2);
    k.undo(r, parent);  // becoming active again does not bring them back
    engine.RunFrames(2);
    const std::vector<std::string> log = TakeLog();
    if (k.keepsRunning) {
      // Two frames after act and two after undo give four resumptions; the lines logged at the
      // start were taken before.
      EXPECT_EQ(Only(log, "t@").size(), 4u);
      EXPECT_THAT(Only(log, "frame freed"), IsEmpty());
    } else {
      // The exact match rules out a further "t@" line, even after undo, and a frame freed twice.
      EXPECT_THAT(log, ElementsAre("frame freed"));
    }
    // Ends the routines that are still running in the first case, together with r, which hangs
    // below the parent. Without this the final count would not be zero, and the next case would
    // find their lines in its log.
    Destroy(parent);
    engine.RunFrame();
    TakeLog();
  }
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, StopCoroutineStopsOneAndStopAllCoroutinesEveryOneOfThatBehaviour) {
  Runner& other = MakeRunner("other");
  const Coroutine a = runner.StartCoroutine(runner.Forever("A"));
  runner.StartCoroutine(runner.Forever("B"));
  other.StartCoroutine(other.Forever("C"));
  TakeLog();
  runner.StopCoroutine(a);
  runner.StopCoroutine(a);            // again: nothing
  runner.StopCoroutine(Coroutine{});  // none: nothing
  engine.RunFrame();
  EXPECT_THAT(TakeLog(), ElementsAre("B@1", "C@1"));
  // Reaches B, which belongs to runner, and leaves C, which belongs to another behaviour.
  runner.StopAllCoroutines();
  engine.RunFrame();
  EXPECT_THAT(TakeLog(), ElementsAre("C@2"));
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
  LogCapture log;
  // Started before the two throwers, to show that a routine resumed in the same frames is not
  // disturbed. It is the one still counted at the end.
  runner.StartCoroutine(runner.Forever("other"));
  runner.StartCoroutine(runner.Throws(true));  // before its first suspension
  EXPECT_EQ(log.Count("runner Runner.routine: spun out"), 1) << log.text();
  runner.StartCoroutine(runner.Throws(false));
  engine.RunFrames(3);
  EXPECT_EQ(log.Count("runner Runner.routine: spun out"), 2) << log.text();
  // Counts whole log lines: one for each of the two exceptions and nothing besides.
  EXPECT_EQ(log.Count("\n"), 2);
  // The second thrower also notes itself at frame 0 and throws in frame 1, after its suspension,
  // so no "thrower@1" appears.
  EXPECT_THAT(TakeLog(), ElementsAre("other@0", "thrower@0", "thrower@0", "other@1", "other@2", "other@3"));
  EXPECT_EQ(engine.routines().count(), 1u);
}

TEST_F(RoutineTest, RoutinesDestroyedWhileSuspendedLeaveTheSchedulerCleanly) {
  Runner& doomed = MakeRunner("doomed");
  doomed.StartCoroutine(doomed.Holding("held freed"));
  doomed.StartCoroutine(doomed.Parent());  // the parent waits on a child: both go
  doomed.go = false;
  doomed.StartCoroutine(doomed.Until());  // its predicate reads the behaviour
  Runner& suicidal = MakeRunner("suicidal");
  suicidal.StartCoroutine(suicidal.DestroysItself());
  TakeLog();

  // Called between frames, so the routines of doomed get no further turn: neither "child mid@1"
  // nor "until@1" is logged below.
  Destroy(doomed.gameObject());
  engine.RunFrame();
  // Unordered, because the test does not fix which of the two objects has its frames freed first.
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("held freed", "still running after destroy@1", "self frame freed"));
  engine.RunFrames(3);
  EXPECT_THAT(TakeLog(), IsEmpty());
  EXPECT_EQ(engine.routines().count(), 0u);

  runner.StartCoroutine(runner.Holding("left at shutdown"));  // the engine's end frees it
}

TEST_F(RoutineTest, ARoutineOnAnInactiveObjectDoesNotStart) {
  runner.gameObject().SetActive(false);
  LogCapture log;
  // The refusal yields an empty handle and a single log line. The body does not run at all, not
  // even up to its first suspension.
  EXPECT_FALSE(runner.StartCoroutine(runner.Steps("s")));
  EXPECT_THAT(TakeLog(), IsEmpty());
  EXPECT_EQ(log.Count("\n"), 1);
  EXPECT_EQ(engine.routines().count(), 0u);
}

}  // namespace
}  // namespace engine
