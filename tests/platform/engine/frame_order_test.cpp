// The order of one frame, and the guard around every callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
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

// Stands in for a seam (physics, tweens, animators, renderer) and logs when its phase runs.
class PhaseLogger : public FrameSystem {
 public:
  explicit PhaseLogger(std::string name) : name_(std::move(name)) {}
  // The phase and time step are ignored; each instance logs the name it was given, so one class
  // can stand for each phase.
  void RunPhase(FramePhase, float) override { CallLog().push_back("system." + name_); }

 private:
  std::string name_;
};

// Logs when its memory is freed.
class FreedWitness : public Component {
 public:
  // The destructor and not OnDestroy, because the test wants the moment the object is really
  // freed.
  ~FreedWitness() override { CallLog().push_back("witness.freed"); }
};

// Loads a scene, then runs two frames and compares the whole log of each. Both requests made
// inside callbacks, a destroy and a scene change, must wait until the frame's systems are done.
TEST(FrameOrder, EveryPhaseRunsInTheOneWrittenOrder) {
  CallLog().clear();
  Engine engine(std::make_unique<VirtualClock>(25.0));  // 0.04 s frames: two physics steps each
  PhaseLogger draw("Draw"), end("EndOfFrame"), animators("Animators"), physics("PhysicsStep"), tweens("Tweens"),
      before("BeforeFrame");
  // Registered out of order: the phase decides when a system runs.
  engine.AddSystem(FramePhase::Draw, draw);
  engine.AddSystem(FramePhase::EndOfFrame, end);
  engine.AddSystem(FramePhase::Animators, animators);
  engine.AddSystem(FramePhase::PhysicsStep, physics);
  engine.AddSystem(FramePhase::Tweens, tweens);
  engine.AddSystem(FramePhase::BeforeFrame, before);

  engine.RegisterScene("first", 0, [] {
    GameObject::Create("p").AddComponent<Probe>("p");
    GameObject::Create("litter").AddComponent<FreedWitness>();
  });
  engine.RegisterScene("second", 1, [] { CallLog().push_back("second.build"); });
  // The scene is built at once, so Awake and OnEnable are logged before the first frame, while
  // Start waits for that frame.
  engine.LoadSceneNow("first");
  Probe& p = *GameObject::Find("p")->GetComponent<Probe>();
  // A call with no delay does not run here; it comes in the next frame, after Update and before
  // the coroutine. It fires once, so the second frame has no Ping.
  p.Invoke("Ping", 0.0f);
  // The coroutine runs to its first wait right here, which is why p.routine is in the log before a
  // frame has run.
  p.StartCoroutine(p.Ticking());
  // Frame 1 destroys the litter in LateUpdate, yet it is freed only after EndOfFrame. Frame 2 asks
  // for the new scene in Update, yet p still gets its LateUpdate, and the old scene is taken down
  // and freed before the new one is built.
  p.hook = [](Probe&, const std::string& callback) {
    if (callback == "LateUpdate" && Time::frameCount() == 1) Destroy(*GameObject::Find("litter"));
    if (callback == "Update" && Time::frameCount() == 2) SceneManager::LoadScene("second");
  };
  EXPECT_THAT(TakeLog(), ElementsAre("p.Awake", "p.OnEnable", "p.routine"));

  engine.RunFrame();
  EXPECT_THAT(TakeLog(), ElementsAre("system.BeforeFrame", "p.Start",                      //
                                     "p.FixedUpdate", "system.PhysicsStep",                //
                                     "p.FixedUpdate", "system.PhysicsStep",                //
                                     "p.Update", "p.Ping", "p.routine",                    //
                                     "system.Tweens", "system.Animators", "p.LateUpdate",  //
                                     "system.Draw", "system.EndOfFrame", "witness.freed"));

  // No Start again; the scene switches last.
  engine.RunFrame();
  EXPECT_THAT(TakeLog(), ElementsAre("system.BeforeFrame",                                 //
                                     "p.FixedUpdate", "system.PhysicsStep",                //
                                     "p.FixedUpdate", "system.PhysicsStep",                //
                                     "p.Update", "p.routine",                              //
                                     "system.Tweens", "system.Animators", "p.LateUpdate",  //
                                     "system.Draw", "system.EndOfFrame",                   //
                                     "p.OnDisable", "p.OnDestroy", "p.freed", "second.build"));
}

class Puncture : public Behaviour {
 public:
  void Update() override { throw std::runtime_error("flat tyre"); }
};

TEST_F(EngineTest, AThrowingUpdateIsLoggedWithItsObjectComponentAndCallbackAndTheFrameGoesOn) {
  MakeProbe("before");
  GameObject& bike = GameObject::Create("bike");
  // The throwing component sits on a child, so the message has to show the path bike/wheel and not
  // just the object's own name.
  GameObject::Create("wheel", &bike.transform()).AddComponent<Puncture>();
  MakeProbe("after");
  LogCapture log;
  for (int frame = 1; frame <= 2; ++frame) {
    engine.RunFrame();
    // The capture spans both frames, so the counts add up: one line after the first frame, two
    // after the second. The component is not switched off for throwing.
    EXPECT_EQ(log.Count("\n"), frame);
    EXPECT_EQ(log.Count("bike/wheel Puncture.Update: flat tyre"), frame) << log.text();
    const std::vector<std::string> calls = TakeLog();
    // One probe was made before the thrower and one after it; both must still get their callbacks.
    EXPECT_THAT(Only(calls, ".Update"), ElementsAre("before.Update", "after.Update"));
    EXPECT_THAT(Only(calls, ".LateUpdate"), ElementsAre("before.LateUpdate", "after.LateUpdate"));
  }
}

// Makes a probe throw from one callback at a time and checks that its neighbour on the same object
// sees exactly the calls it would see otherwise.
TEST(Guard, EveryCallbackRunsInsideIt) {
  struct Case {
    const char* callback;
    int throws;  // over 3 frames (2 physics steps), then a destroy
  };
  // FixedUpdate counts 2 because frames are shorter than a physics step: with 1/60 s frames and
  // 0.02 s steps, time reaches 0.017, 0.033 and 0.05 s, giving no step, one and one.
  const Case cases[] = {{"Awake", 1},  {"OnEnable", 1},   {"Start", 1},     {"FixedUpdate", 2},
                        {"Update", 3}, {"LateUpdate", 3}, {"OnDisable", 1}, {"OnDestroy", 1}};
  const std::vector<std::string> undisturbed = {
      "good.Awake",       "good.OnEnable",  "good.Start",      "good.Update",      "good.LateUpdate",
      "good.FixedUpdate", "good.Update",    "good.LateUpdate", "good.FixedUpdate", "good.Update",
      "good.LateUpdate",  "good.OnDisable", "good.OnDestroy",  "good.freed"};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.callback);
    // The call log is shared between engines, so what an earlier case left behind would spoil the
    // comparison.
    CallLog().clear();
    Engine engine;
    const std::string failing = k.callback;
    LogCapture log;
    // Build holds back Awake until the lambda has ended. Without that the hook, set after
    // AddComponent returns, would come too late to throw from Awake.
    engine.Build([&] {
      GameObject& holder = GameObject::Create("holder");
      holder.AddComponent<Probe>("bad").hook = [failing](Probe&, const std::string& callback) {
        if (callback == failing) throw std::logic_error("broken " + callback);
      };
      // Added after the bad probe, so that an exception escaping from one would cut off the
      // other's call.
      holder.AddComponent<Probe>("good");
    });
    engine.RunFrames(3);
    Destroy(*GameObject::Find("holder"));
    // One more frame lets the destroyed object be freed. It gets no further Update in it, as the
    // expected list shows.
    engine.RunFrame();
    EXPECT_EQ(Only(TakeLog(), "good."), undisturbed);
    EXPECT_EQ(log.Count("exception in holder Probe." + failing + ": broken " + failing), k.throws) << log.text();
    // The wider count proves that nothing else threw besides the callback under test.
    EXPECT_EQ(log.Count("exception"), k.throws);
  }
}

}  // namespace
}  // namespace engine
