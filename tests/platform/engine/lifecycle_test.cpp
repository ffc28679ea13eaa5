// The lifecycle of a behaviour: Awake, OnEnable, Start, the updates, OnDisable, OnDestroy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "tests/platform/engine/probe.h"

namespace engine {
namespace {

using fixture::CallLog;
using fixture::EngineTest;
using fixture::Only;
using fixture::Probe;
using fixture::TakeLog;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Shows in its Awake the value a builder gave it.
class Geared : public Probe {
 public:
  using Probe::Probe;
  // Starts at 0 so that an Awake that ran before the builder had finished would log "a gear 0" and
  // fail the comparison.
  int gear = 0;
  // The base runs first, so the plain "a.Awake" line comes ahead of the gear line in the expected
  // logs.
  void Awake() override {
    Probe::Awake();
    CallLog().push_back(label() + " gear " + std::to_string(gear));
  }
};

// "n7" from ("n", 7). (Appending, not "n" + ...: g++ 12 at -O3 warns falsely about the latter.)
std::string Numbered(const char* prefix, int n) { return std::string(prefix).append(std::to_string(n)); }

// Frames last 1/60 s and physics steps 0.02 s. After frame 1 only 0.0167 s has passed, too little
// for a step; after frame 2 it is 0.0333 s, enough for one. So FixedUpdate is missing from the
// first three lines and leads the next three.
TEST_F(EngineTest, AwakeAndOnEnableRunAtOnceThenStartBeforeTheFirstUpdate) {
  MakeProbe("p");
  EXPECT_THAT(TakeLog(), ElementsAre("p.Awake", "p.OnEnable"));
  engine.RunFrames(2);  // at 60 fps the first physics step falls in frame 2
  EXPECT_THAT(TakeLog(), ElementsAre("p.Start", "p.Update", "p.LateUpdate",  //
                                     "p.FixedUpdate", "p.Update", "p.LateUpdate"));
}

// Each case hides the holder in one way and shows it in the matching way, so the three conditions
// for waking (own flag, parent's flag, place in the tree) are tried apart.
TEST_F(EngineTest, AwakeWaitsUntilTheObjectIsActiveInHierarchyAndRunsOnce) {
  struct Case {
    const char* name;
    std::function<void(GameObject&, GameObject&)> hide, show;  // (holder, its parent)
  };
  const Case cases[] = {
      {"inactive itself", [](GameObject& o, GameObject&) { o.SetActive(false); },
       [](GameObject& o, GameObject&) { o.SetActive(true); }},
      {"inactive parent", [](GameObject&, GameObject& parent) { parent.SetActive(false); },
       [](GameObject&, GameObject& parent) { parent.SetActive(true); }},
      {"moved out from under an inactive parent", [](GameObject&, GameObject& parent) { parent.SetActive(false); },
       [](GameObject& o, GameObject&) { o.transform().SetParent(nullptr); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject& parent = GameObject::Create("parent");
    GameObject& holder = GameObject::Create("holder", &parent.transform());
    // Hiding has to come before AddComponent: on an active object the probe would wake inside that
    // call and there would be nothing left to wait for.
    k.hide(holder, parent);
    Probe& p = holder.AddComponent<Probe>("p");
    // A whole frame passes while hidden, to show that neither the frame loop nor the adding wakes
    // the probe.
    engine.RunFrame();
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_FALSE(p.isActiveAndEnabled());

    k.show(holder, parent);
    EXPECT_THAT(TakeLog(), ElementsAre("p.Awake", "p.OnEnable"));
    // A second round of hiding and showing brings OnEnable again but no second Awake.
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("p.OnDisable", "p.OnEnable"));
    // Both are destroyed by hand because in the third case the holder has left its parent and
    // would outlive it. The frame then frees them, and the last TakeLog drops their lines so that
    // the next case starts with an empty log.
    Destroy(holder);
    Destroy(parent);
    engine.RunFrame();
    TakeLog();
  }
}

// The same rule for a plain build, a scene loaded now and one loaded at the end of a frame.
class BuildRule : public EngineTest, public testing::WithParamInterface<const char*> {
 protected:
  // Runs the builder by the route the test parameter names. On each route the builder has run and
  // its objects have had Awake and OnEnable by the time this returns, so the test body can be the
  // same for all three.
  void RunBuild(const std::function<void()>& builder) {
    const std::string how = GetParam();
    if (how == "Build") {
      engine.Build(builder);
      return;
    }
    engine.RegisterScene("s", 0, builder);
    if (how == "LoadSceneNow") {
      engine.LoadSceneNow("s");
    } else {
      // LoadScene only asks for the switch, so a frame has to run before the builder is called.
      // The new objects come too late in that frame to get Start, which is why the test can still
      // wait for Start in the next one.
      SceneManager::LoadScene("s");
      engine.RunFrame();  // switches at its end
    }
  }
};

// What counts is the state when the builder returns, not the steps that led there. "hidden" was
// active when its probe was added but ends inactive, so it gets nothing; "off" ends disabled and
// gets Awake alone; "back" was switched off and on and gets a single OnEnable; "gone" was
// destroyed and leaves no line in the first log.
TEST_P(BuildRule, NoCallbackUntilTheBuilderReturnsThenAwakeAndOnEnableInCreationOrder) {
  std::vector<std::string> during;
  RunBuild([&] {
    Geared& a = GameObject::Create("a").AddComponent<Geared>("a");
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Probe>("b");
    // Made between the two probes of b on purpose: the order is that of the components, not of the
    // objects, so b.child is expected between b and b2.
    MakeProbe("b.child", &b.transform());
    b.AddComponent<Probe>("b2");
    GameObject& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Probe>("hidden");
    hidden.SetActive(false);
    MakeProbe("off").SetEnabled(false);
    Probe& back = MakeProbe("back");
    back.SetEnabled(false);
    back.SetEnabled(true);
    Destroy(MakeProbe("gone").gameObject());
    a.gear = 5;  // after other objects were made: still in place before any callback
    // Taken inside the builder, since by the time RunBuild returns the log already holds the
    // callbacks that the return set off.
    during = TakeLog();
  });
  EXPECT_THAT(during, IsEmpty());
  EXPECT_THAT(TakeLog(),
              ElementsAre("a.Awake", "a gear 5", "a.OnEnable", "b.Awake", "b.OnEnable", "b.child.Awake",
                          "b.child.OnEnable", "b2.Awake", "b2.OnEnable", "off.Awake", "back.Awake", "back.OnEnable"));
  // The first full frame after the build starts the five probes that are enabled and active. "off"
  // is awake but disabled, so it is absent here as well.
  engine.RunFrame();
  EXPECT_THAT(Only(TakeLog(), "Start"), ElementsAre("a.Start", "b.Start", "b.child.Start", "b2.Start", "back.Start"));
}

// The strings are compared in RunBuild, whose last branch takes whatever is not one of the first
// two. A new value needs a branch of its own there, or it would silently repeat the LoadScene
// route.
INSTANTIATE_TEST_SUITE_P(Engine, BuildRule, testing::Values("Build", "LoadSceneNow", "LoadScene"));

// One probe goes through all the steps, and each step starts from the state the one before left.
// Adding, removing or moving a row therefore changes what the later rows should expect.
TEST_F(EngineTest, OnEnableAndOnDisableFollowTheEnabledFlagAndActivityInHierarchy) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& holder = GameObject::Create("holder", &parent.transform());
  GameObject& elsewhere = GameObject::Create("elsewhere");
  // Stays inactive to the end, so that moving the holder under it is enough to disable the probe
  // without touching any flag of the holder.
  elsewhere.SetActive(false);
  Probe& p = holder.AddComponent<Probe>("p");
  TakeLog();

  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;
    // What isActiveAndEnabled must say after the step, checked also where no callback is due.
    bool live;
  };
  // A callback is due only when the combined state changes. From "deactivate while disabled" to
  // "activate itself under an inactive parent" at least one of the three flags (probe, holder,
  // parent) is off, so those rows expect nothing; "activate the parent" turns on the last one and
  // brings the single OnEnable.
  const Step steps[] = {
      {"disable", [&] { p.SetEnabled(false); }, {"p.OnDisable"}, false},
      {"disable again", [&] { p.SetEnabled(false); }, {}, false},
      {"deactivate while disabled", [&] { holder.SetActive(false); }, {}, false},
      {"enable while inactive", [&] { p.SetEnabled(true); }, {}, false},
      {"deactivate the parent", [&] { parent.SetActive(false); }, {}, false},
      {"activate itself under an inactive parent", [&] { holder.SetActive(true); }, {}, false},
      {"activate the parent", [&] { parent.SetActive(true); }, {"p.OnEnable"}, true},
      {"activate again", [&] { holder.SetActive(true); }, {}, true},
      {"move under an inactive parent",
       [&] { holder.transform().SetParent(&elsewhere.transform()); },
       {"p.OnDisable"},
       false},
      {"move back to a root", [&] { holder.transform().SetParent(nullptr); }, {"p.OnEnable"}, true},
      {"deactivate", [&] { holder.SetActive(false); }, {"p.OnDisable"}, false},
      {"activate", [&] { holder.SetActive(true); }, {"p.OnEnable"}, true},
  };
  for (const Step& step : steps) {
    step.act();
    // The whole log is compared, so a callback too many fails a step just as a missing one does.
    EXPECT_EQ(TakeLog(), step.expected) << step.what;
    EXPECT_EQ(p.isActiveAndEnabled(), step.live) << step.what;
  }
}

// Under a there are four kinds of state: awake and enabled (a, child), awake but disabled (off),
// and not yet awake (sleeper). "single" stands apart, for destroying a component without its
// object.
TEST_F(EngineTest, OnDisableComesBeforeOnDestroyAndOnlyAwokenBehavioursGetOnDestroy) {
  Probe& a = MakeProbe("a");
  MakeProbe("child", &a.transform());
  // Its OnDisable comes here and is dropped by the TakeLog below, so the destruction owes it
  // OnDestroy alone.
  a.gameObject().AddComponent<Probe>("off").SetEnabled(false);
  GameObject& sleeper = GameObject::Create("sleeper", &a.transform());
  // Deactivated before the probe is added, so the probe does not wake and must get no OnDestroy
  // later.
  sleeper.SetActive(false);
  sleeper.AddComponent<Probe>("sleeper");
  Probe& single = MakeProbe("single");
  TakeLog();

  Destroy(single);
  EXPECT_THAT(TakeLog(), ElementsAre("single.OnDisable", "single.OnDestroy"));

  Destroy(a.gameObject());
  const std::vector<std::string> log = TakeLog();
  // The order between different behaviours is left open. Only the order within each pair matters,
  // and the loop below checks that.
  EXPECT_THAT(
      log, UnorderedElementsAre("a.OnDisable", "a.OnDestroy", "child.OnDisable", "child.OnDestroy", "off.OnDestroy"));
  for (const char* label : {"a", "child"}) {
    // Position of a line in the log. A missing line would give the log's size, but the match above
    // has already failed the test in that case.
    auto at = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    EXPECT_LT(at(std::string(label) + ".OnDisable"), at(std::string(label) + ".OnDestroy")) << label;
  }

  engine.RunFrame();  // nothing more than the freeing
  // The sleeper had no callback at all, yet it is freed with the others.
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("single.freed", "a.freed", "child.freed", "off.freed", "sleeper.freed"));
}

TEST_F(EngineTest, StartRunsOnceBeforeAnyFixedUpdateAndOnlyWhileEnabledAndActive) {
  engine.RunFrame();  // the next frame has a physics step
  MakeProbe("p");
  MakeProbe("off").SetEnabled(false);
  GameObject& hidden = GameObject::Create("hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Probe>("hidden");
  Probe& quick = MakeProbe("quick");
  // OnEnable has run twice by the last of these calls, yet no Start is due, because the probe is
  // disabled when the frame comes.
  quick.SetEnabled(false);  // enabled and disabled again before its first frame
  quick.SetEnabled(true);
  quick.SetEnabled(false);
  TakeLog();

  engine.RunFrame();
  // The new probe's Start comes ahead of the physics step of the same frame, so FixedUpdate can
  // rely on what Start set up.
  EXPECT_THAT(TakeLog(), ElementsAre("p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"));

  engine.RunFrames(3);
  EXPECT_THAT(Only(TakeLog(), "Start"), IsEmpty());

  // Find skips inactive objects, but here only the component is disabled and its object is active,
  // so the lookup succeeds.
  Probe& off = *GameObject::Find("off")->GetComponent<Probe>();
  off.SetEnabled(true);
  hidden.SetActive(true);
  quick.SetEnabled(true);
  // Only "hidden" gets an Awake now; the other two had theirs when they were made.
  EXPECT_THAT(TakeLog(), ElementsAre("off.OnEnable", "hidden.Awake", "hidden.OnEnable", "quick.OnEnable"));
  engine.RunFrame();
  const std::vector<std::string> log = TakeLog();
  EXPECT_THAT(Only(log, "Start"), ElementsAre("off.Start", "hidden.Start", "quick.Start"));
  // This is the sixth frame, ending at 0.1 s, where the fifth 0.02 s step falls due. That is why a
  // FixedUpdate can be expected after Start.
  EXPECT_THAT(Only(log, "off."), ElementsAre("off.Start", "off.FixedUpdate", "off.Update", "off.LateUpdate"));

  // Enabling again after Start has run must not bring a second one.
  off.SetEnabled(false);
  off.SetEnabled(true);
  engine.RunFrame();
  EXPECT_THAT(Only(TakeLog(), "Start"), IsEmpty());
}

TEST_F(EngineTest, UpdatesRunOnlyWhileEnabledAndActive) {
  GameObject& parent = GameObject::Create("parent");
  Probe& p = MakeProbe("p", &parent.transform());
  struct Phase {
    const char* what;
    std::function<void()> act;
    // Time goes on while the probe is disabled, so the steps of an idle phase are not saved up:
    // the next phase gets its own 5, not 10.
    std::size_t updates, lateUpdates, fixedUpdates;  // over 6 frames (0.1 s: 5 physics steps)
  };
  const Phase phases[] = {
      {"enabled", [] {}, 6, 6, 5},
      {"disabled", [&] { p.SetEnabled(false); }, 0, 0, 0},
      {"enabled again", [&] { p.SetEnabled(true); }, 6, 6, 5},
      {"object inactive", [&] { p.gameObject().SetActive(false); }, 0, 0, 0},
      {"object active, parent inactive",
       [&] {
         p.gameObject().SetActive(true);
         parent.SetActive(false);
       },
       0, 0, 0},
      {"all active", [&] { parent.SetActive(true); }, 6, 6, 5},
  };
  // The phases build on each other: "all active" only has to wake the parent because the phase
  // before it has already turned the object back on.
  for (const Phase& phase : phases) {
    phase.act();
    // Drops what the change itself logged, leaving only the lines of the six frames.
    TakeLog();
    engine.RunFrames(6);
    const std::vector<std::string> log = TakeLog();
    // The dot matters: a bare "Update" would also match LateUpdate and FixedUpdate and count them
    // in.
    EXPECT_EQ(Only(log, ".Update").size(), phase.updates) << phase.what;
    EXPECT_EQ(Only(log, ".LateUpdate").size(), phase.lateUpdates) << phase.what;
    EXPECT_EQ(Only(log, ".FixedUpdate").size(), phase.fixedUpdates) << phase.what;
  }
}

TEST_F(EngineTest, DestroyStopsCallbacksAndNullsRefsAtOnceAndFreesAtTheEndOfTheFrame) {
  Probe& a = MakeProbe("a");
  Probe& b = MakeProbe("b");
  Ref<Probe> bRef = b;
  Ref<GameObject> bObject = b.gameObject();
  bool nullAtOnce = false;
  // Runs inside a's callbacks. The check of bRef keeps the hook from touching b, a plain
  // reference, once b has been destroyed.
  a.hook = [&](Probe&, const std::string& callback) {
    if (callback != "Update" || !bRef) return;
    Destroy(b.gameObject());
    // Sampled right after Destroy, inside the hook. After the frame b has been freed, and the
    // check could no longer tell "at once" from "at the end".
    nullAtOnce = !bRef && !bObject && GameObject::Find("b") == nullptr;
  };
  TakeLog();
  engine.RunFrame();  // b comes after a: its Update that frame must not run
  EXPECT_TRUE(nullAtOnce);
  // b's OnDisable and OnDestroy run inside the call to Destroy, so they stand between a.Update and
  // a.LateUpdate, while b.freed comes last.
  EXPECT_THAT(TakeLog(),
              ElementsAre("a.Start", "b.Start", "a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate", "b.freed"));
  EXPECT_EQ(engine.Objects().size(), 1u);

  // Now a destroys itself from its own Update. The hook belongs to the object being destroyed, so
  // the memory has to last until the call has returned; a.freed therefore comes at the end, and
  // LateUpdate is skipped.
  a.hook = [](Probe& self, const std::string& callback) {
    if (callback == "Update") Destroy(self.gameObject());
  };
  engine.RunFrame();
  EXPECT_THAT(TakeLog(), ElementsAre("a.FixedUpdate", "a.Update", "a.OnDisable", "a.OnDestroy", "a.freed"));
  EXPECT_TRUE(engine.Objects().empty());
}

TEST_F(EngineTest, ObjectsMadeInsideAnUpdateWaitForTheNextFrameForStartAndUpdate) {
  Probe& spawner = MakeProbe("spawner");
  int made = 0;
  spawner.hook = [&](Probe&, const std::string& callback) {
    // Update comes round again in the second frame; the count keeps the spawner from making
    // another batch then.
    if (callback != "Update" || made > 0) return;
    for (; made < 40; ++made) MakeProbe(Numbered("n", made));  // enough to move every list
  };
  TakeLog();
  engine.RunFrame();
  std::vector<std::string> log = TakeLog();
  EXPECT_EQ(Only(log, ".Awake").size(), 40u);
  EXPECT_EQ(Only(log, ".OnEnable").size(), 40u);
  // No Start in the frame of its making. The text "n7." picks out one probe, as "n17." does not
  // contain it.
  EXPECT_THAT(Only(log, "n7."), ElementsAre("n7.Awake", "n7.OnEnable"));
  EXPECT_THAT(Only(log, ".LateUpdate"), ElementsAre("spawner.LateUpdate"));

  engine.RunFrame();
  log = TakeLog();
  EXPECT_EQ(Only(log, ".Start").size(), 40u);
  // The 40 new probes and the spawner.
  EXPECT_EQ(Only(log, ".Update").size(), 41u);
  EXPECT_THAT(Only(log, "n7."), ElementsAre("n7.Start", "n7.FixedUpdate", "n7.Update", "n7.LateUpdate"));
}

// The first Update sets off the whole chain: r0 destroys r1, whose OnDestroy destroys r2, and so
// on to r5, which destroys r0 while r0 is still in its Update. r0's OnDestroy then turns to r1
// again, already destroyed, and the chain ends there.
TEST_F(EngineTest, BehavioursDestroyingEachOtherInsideCallbacksAreTolerated) {
  // Refs, not pointers, because the hooks go on to name probes that are already destroyed. The
  // hooks hold this vector by reference, so it has to outlive the frames below.
  std::vector<Ref<Probe>> ring;
  for (int i = 0; i < 6; ++i) ring.emplace_back(MakeProbe(Numbered("r", i)));
  for (std::size_t i = 0; i < ring.size(); ++i) {
    // Each destroys the next one, in Update, LateUpdate or OnDestroy.
    ring[i]->hook = [&ring, i](Probe&, const std::string& callback) {
      if (callback == "Update" || callback == "OnDestroy" || (callback == "LateUpdate" && i % 2 == 0)) {
        // The remainder closes the ring: for i = 5 it gives 0.
        Destroy(ring[(i + 1) % ring.size()]);
      }
    };
  }
  engine.RunFrames(3);
  for (const Ref<Probe>& r : ring) EXPECT_FALSE(r);
  // Exactly one line for each probe, so none is freed twice or left behind.
  EXPECT_EQ(Only(TakeLog(), ".freed").size(), 6u);
}

TEST_F(EngineTest, DestroyingAgainFromOnDisableOrOnDestroyRunsEachOnce) {
  struct Case {
    const char* what;
    bool destroyObject;  // how the test destroys it: the object, or the probe alone
    const char* during;  // the callback that destroys again
    bool againObject;    // what it destroys again: its object, or itself
  };
  const Case cases[] = {
      {"object, then itself in OnDisable", true, "OnDisable", false},
      {"object, then itself in OnDestroy", true, "OnDestroy", false},
      {"object, then the object in OnDestroy", true, "OnDestroy", true},
      {"itself, then itself in OnDisable", false, "OnDisable", false},
      {"itself, then itself in OnDestroy", false, "OnDestroy", false},
      {"itself, then its object in OnDisable", false, "OnDisable", true},
      {"itself, then its object in OnDestroy", false, "OnDestroy", true},
  };
  for (const Case& k : cases) {
    Probe& p = MakeProbe("p");
    // The hook destroys again while the first Destroy is still running. If that started the
    // callbacks over, the log would hold a second OnDisable or OnDestroy, or the hook would call
    // itself without end.
    p.hook = [&k](Probe& self, const std::string& callback) {
      if (callback != k.during) return;
      if (k.againObject) {
        Destroy(self.gameObject());
      } else {
        Destroy(self);
      }
    };
    TakeLog();
    if (k.destroyObject) {
      Destroy(p.gameObject());
    } else {
      Destroy(p);
    }
    EXPECT_THAT(TakeLog(), ElementsAre("p.OnDisable", "p.OnDestroy")) << k.what;
    // Frees the probe and drops its last line, so that the next case starts from an empty log.
    engine.RunFrame();
    TakeLog();
  }
}

TEST_F(EngineTest, ABuilderThatThrowsIsLoggedAndWhatItMadeStillWakes) {
  LogCapture log;
  engine.Build([this] {
    MakeProbe("made");
    throw std::runtime_error("missing track");
  });
  // The exception does not leave Build; its text reaches the log once.
  EXPECT_EQ(log.Count("missing track"), 1);
  EXPECT_THAT(TakeLog(), ElementsAre("made.Awake", "made.OnEnable"));
  MakeProbe("after");  // the build is over: callbacks run at once again
  EXPECT_THAT(TakeLog(), ElementsAre("after.Awake", "after.OnEnable"));
}

TEST_F(EngineTest, ComponentsAddedToADestroyedObjectGetNoCallbacks) {
  Probe& a = MakeProbe("a");
  a.hook = [](Probe& self, const std::string& callback) {
    // Adds to an object whose destruction is already under way, from within its own last callback.
    if (callback == "OnDestroy") self.gameObject().AddComponent<Probe>("late");
  };
  GameObject& b = GameObject::Create("b");
  Destroy(a.gameObject());
  Destroy(b);
  // Must come before the frame runs, since b is a plain reference to an object that has been
  // destroyed but not yet freed. The new component counts as destroyed from the start, so its Ref
  // reads null.
  Ref<Probe> after = b.AddComponent<Probe>("after");  // its memory lives to the end of the frame
  EXPECT_FALSE(after);
  // Several frames, so that a wrongly queued Start or Update would have time to show.
  engine.RunFrames(3);
  const std::vector<std::string> log = TakeLog();
  // The component is still freed, though it had no callback.
  EXPECT_THAT(Only(log, "late."), ElementsAre("late.freed"));
  EXPECT_THAT(Only(log, "after."), ElementsAre("after.freed"));
}

// Loads scene "one" at once and "two" through LoadScene, whose switch comes at the end of a frame.
// That one frame therefore shows the old scene's last Update, its teardown and the newcomer's
// Awake together.
TEST_F(EngineTest, DontDestroyOnLoadKeepsARootAndItsChildrenAcrossSceneLoads) {
  engine.RegisterScene("one", 0, [&] {
    Probe& keeper = MakeProbe("keeper");
    MakeProbe("keeper-kid", &keeper.transform());
    DontDestroyOnLoad(keeper.gameObject());
    Probe& root = MakeProbe("root");
    // Marked through the child alone: both "root" and "root-kid" must survive.
    DontDestroyOnLoad(MakeProbe("root-kid", &root.transform()).gameObject());  // keeps its root
    MakeProbe("local");
  });
  engine.RegisterScene("two", 1, [&] { MakeProbe("newcomer"); });
  engine.LoadSceneNow("one");
  // Uses up the Start calls of the first scene, so the log of the next frame holds none of them.
  engine.RunFrame();
  TakeLog();

  SceneManager::LoadScene("two");
  engine.RunFrame();
  const std::vector<std::string> log = TakeLog();
  EXPECT_THAT(Only(log, "local.On"), ElementsAre("local.OnDisable", "local.OnDestroy"));
  EXPECT_THAT(Only(log, "local.freed"), testing::SizeIs(1));
  EXPECT_THAT(Only(log, "newcomer."), ElementsAre("newcomer.Awake", "newcomer.OnEnable"));
  // The dot at the end tells "keeper." from "keeper-kid." and "root." from "root-kid.".
  for (const std::string kept : {"keeper.", "keeper-kid.", "root.", "root-kid."}) {
    EXPECT_THAT(Only(log, kept + "On"), IsEmpty()) << kept;  // no OnDisable, OnDestroy or OnEnable
    EXPECT_THAT(Only(log, kept + "Awake"), IsEmpty()) << kept;
    // One frame, one Update: the switch neither skips the kept objects nor updates them twice.
    EXPECT_THAT(Only(log, kept + "Update"), testing::SizeIs(1)) << kept;
  }
  for (const char* name : {"keeper", "keeper-kid", "root", "root-kid", "newcomer"}) {
    EXPECT_NE(GameObject::Find(name), nullptr) << name;
  }
  EXPECT_EQ(GameObject::Find("local"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
}

}  // namespace
}  // namespace engine
