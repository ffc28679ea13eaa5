/*
 * Drives an Animator through real engine frames and checks its states, triggers, clip events,
 * parameters and IK pass. The fixture puts a Probe and an Animator on one object. A test sets a
 * trigger, runs frames, then reads the current state and what the Probe recorded. Most expected
 * values rest on frames of 1/60 s and on the clip lengths given in the fixture, so changing either
 * shifts them. The last two tests build their own engine, because their clip events destroy or
 * create objects in the middle of a frame.
 */
#include "platform/animator/animator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

// Stands in for a rider's pose component: counts the clip-end events and runs an IK pass.
class Probe : public Behaviour {
 public:
  int rightEnds = 0;
  int steps = 0;
  std::vector<std::string> order;  // "update", "ik <state> <normalized time>", "late"
  Animator* animator = nullptr;    // same object; valid for the test's one engine
  bool setGoals = false;

  void OnRightClipEnd() {
    // Clip ends are counted and also go into order, so a test can check how many there were or
    // where they fell among the callbacks.
    ++rightEnds;
    order.push_back("end");
  }
  void Step() { ++steps; }
  void Update() override { order.push_back("update"); }
  void LateUpdate() override { order.push_back("late"); }
  void OnAnimatorIK(int layer) override {
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    std::ostringstream line;
    // A line reads "ik0 Jump 0.0666667 1": layer, state, normalized time, then whether the pass is
    // running. The IK order test matches the start and the last character, so the flag has to stay
    // last.
    line << "ik" << layer << " " << info.name << " " << info.normalizedTime << " " << animator->inIKPass();
    order.push_back(line.str());
    if (!setGoals) return;
    animator->SetIKPosition(AvatarIKGoal::RightFoot, {1, 2, 3});
    animator->SetIKRotation(AvatarIKGoal::RightFoot, Quaternion::Euler(0, 90, 0));
    animator->SetIKPositionWeight(AvatarIKGoal::RightFoot, 1.5f);  // clamped to 1
    animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, 0.25f);
  }
  // The fixture's clip events name their targets as strings, "OnRightClipEnd" and "Step", so both
  // methods are listed here under those names.
  ENGINE_METHODS(Probe, Behaviour, ENGINE_METHOD(OnRightClipEnd), ENGINE_METHOD(Step))
};

// A rider: riding loops; "RightKick" from any state plays a half-second kick whose end event
// calls OnRightClipEnd and returns to riding; "Jump" only works while riding.
class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() : object(GameObject::Create("Rider")) {
    probe = &object.AddComponent<Probe>();
    anim = &object.AddComponent<Animator>();
    probe->animator = anim;
    // The values given here are also what Rebind goes back to.
    anim->AddParameter("speed", AnimatorParameterType::Float, 2.5f);
    anim->AddParameter("gear", AnimatorParameterType::Int, 1);
    anim->AddParameter("grounded", AnimatorParameterType::Bool, 1);
    // The braces hold clip name, length in seconds, loop flag and events. The argument after them,
    // where present, is the state that follows when the clip ends. Ride has none because it loops,
    // and it is the state the tests start in.
    anim->AddState("Ride", {"ride", 1.0f, true, {}});
    anim->AddState("RightKick", {"kick_r", 0.5f, false, {{0.5f, "OnRightClipEnd"}}}, "Ride");
    anim->AddState("Jump", {"jump", 0.25f, false, {}}, "Ride");
    // Triggers need no AddParameter: being named by a transition is enough, while a name such as
    // "Left", used by none, is refused as undeclared.
    anim->AddTransition(std::string(Animator::kAnyState), "RightKick", "RightKick");
    anim->AddTransition("Ride", "Jump", "Jump");
  }

  std::string State() const { return anim->GetCurrentAnimatorStateInfo().name; }

  // Declared before object because members are constructed in this order: the engine has to exist
  // when GameObject::Create runs, and it is destroyed after the other members.
  Engine engine;
  GameObject& object;
  Probe* probe;
  Animator* anim;
};

// The frame that takes the trigger already advances the kick, so after RunFor(0.45) it stands near
// 0.47 s, short of the event at 0.5 s. Another 0.1 s passes it. The final two seconds in Ride show
// that the event does not repeat.
TEST_F(AnimatorTest, TriggerPlaysTheKickAndItsEndEventReachesThePoseComponent) {
  EXPECT_EQ(State(), "Ride");
  engine.RunFrames(10);
  anim->SetTrigger("RightKick");
  EXPECT_TRUE(anim->GetBool("RightKick"));

  engine.RunFrame();
  EXPECT_EQ(State(), "RightKick");
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().clip, "kick_r");
  EXPECT_FALSE(anim->GetBool("RightKick"));  // consumed

  engine.RunFor(0.45);
  EXPECT_EQ(probe->rightEnds, 0);
  engine.RunFor(0.1);
  EXPECT_EQ(probe->rightEnds, 1);
  engine.RunFrames(2);
  EXPECT_EQ(State(), "Ride");
  engine.RunFor(2.0);
  EXPECT_EQ(probe->rightEnds, 1);
}

// Without a restart the first kick would reach 0.5 s within the second RunFor and count one end.
// Restarted at 0.3 s, it is only 0.3 s in by then, and the third RunFor takes it to 0.6 s.
TEST_F(AnimatorTest, KickFiredAgainRestartsItAndOnlyTheLastOneEnds) {
  anim->SetTrigger("RightKick");
  engine.RunFor(0.3);
  anim->SetTrigger("RightKick");
  engine.RunFor(0.3);
  EXPECT_EQ(probe->rightEnds, 0);
  EXPECT_EQ(State(), "RightKick");
  engine.RunFor(0.3);
  EXPECT_EQ(probe->rightEnds, 1);
}

TEST_F(AnimatorTest, TriggerWithNoTransitionFromTheCurrentStateWaitsForOne) {
  anim->SetTrigger("RightKick");
  engine.RunFrame();
  anim->SetTrigger("Jump");  // kicking: no Jump transition here
  engine.RunFor(0.3);
  EXPECT_EQ(State(), "RightKick");
  EXPECT_TRUE(anim->GetBool("Jump"));
  // The kick ends at 0.5 s of about 0.62 s, so Jump is some 0.12 s into its 0.25 s when checked. A
  // much longer run would find Ride again.
  engine.RunFor(0.3);  // the kick ends into Ride, which takes the waiting trigger
  EXPECT_EQ(State(), "Jump");
  EXPECT_FALSE(anim->GetBool("Jump"));
}

TEST_F(AnimatorTest, EventsOfALoopingClipFireOncePerPassAndSendTheCallToTheObject) {
  // The process id keeps test processes running at the same time from sharing a trace file.
  auto trace = std::filesystem::temp_directory_path() / ("animator_trace_" + std::to_string(::getpid()) + ".jsonl");
  engine.SetTrace(Trace::Open(trace));
  // Adding a state under an existing name replaces its clip, and Rebind then starts the new one
  // from time 0, so the event at 0 counts too.
  anim->AddState("Ride", {"ride", 1.0f, true, {{0.0f, "Step"}, {0.5f, "Step"}}});
  anim->Rebind();
  engine.RunFor(2.25);  // times 0, 0.5, 1, 1.5, 2
  EXPECT_EQ(probe->steps, 5);
  // Normalized time of a looping clip keeps counting passes instead of wrapping to 0.25. The
  // tolerance is a little over one frame, 1/60 s.
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 2.25f, 0.02f);

  // With time stopped, the frames still run but the clip does not move, so no event falls due.
  engine.SetTimeScale(0);
  engine.RunFor(1.0);
  EXPECT_EQ(probe->steps, 5);

  // The engine lets go of the trace before the file is read back and removed.
  engine.SetTrace(nullptr);
  std::ifstream in(trace);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(trace);
  EXPECT_NE(text.find(R"("object":"Rider","component":"Probe","method":"Step","arg":null,"via":"animation")"),
            std::string::npos)
      << text;
}

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndUndeclaredNamesAreRefusedOnce) {
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 2.5f);
  EXPECT_EQ(anim->GetInteger("gear"), 1);
  EXPECT_TRUE(anim->GetBool("grounded"));
  anim->SetFloat("speed", -4.0f);
  anim->SetInteger("gear", 3);
  anim->SetBool("grounded", false);
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), -4.0f);
  EXPECT_EQ(anim->GetInteger("gear"), 3);
  EXPECT_FALSE(anim->GetBool("grounded"));

  // Capture starts after the valid calls, so the counts below cover the refused ones only.
  LogCapture log;
  anim->SetFloat("sped", 1.0f);
  anim->SetFloat("sped", 1.0f);
  anim->SetBool("speed", true);  // a float, not a flag
  anim->SetTrigger("Left");
  // A refused name reads as 0 and adds no second line: two sets and this get leave one mention of
  // "sped".
  EXPECT_EQ(anim->GetFloat("sped"), 0.0f);
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), -4.0f);
  EXPECT_EQ(log.Count("\"sped\""), 1) << log.text();
  EXPECT_EQ(log.Count("SetBool of float parameter \"speed\""), 1) << log.text();
  EXPECT_EQ(log.Count("undeclared parameter \"Left\""), 1) << log.text();

  // A trigger withdrawn before the next frame leaves no transition behind.
  anim->SetTrigger("Jump");
  anim->ResetTrigger("Jump");
  engine.RunFrame();
  EXPECT_EQ(State(), "Ride");
}

// Each thing set before Rebind has its own check after it: parameters, an IK weight, a waiting
// trigger and a clip in progress. The second of frames that follows would expose a kick event or a
// Jump trigger that had survived.
TEST_F(AnimatorTest, RebindStartsOverFromTheDefaultStateAsANewAnimator) {
  anim->SetFloat("speed", 9.0f);
  anim->SetBool("grounded", false);
  anim->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.0f);
  anim->SetTrigger("RightKick");
  engine.RunFor(0.25);
  anim->SetTrigger("Jump");  // waiting while the kick plays
  ASSERT_EQ(State(), "RightKick");

  anim->Rebind();
  EXPECT_EQ(State(), "Ride");
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 2.5f);
  EXPECT_TRUE(anim->GetBool("grounded"));
  EXPECT_FALSE(anim->GetBool("Jump"));
  EXPECT_EQ(anim->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.0f);

  engine.RunFor(1.0);
  EXPECT_EQ(probe->rightEnds, 0);  // the interrupted kick never ends
  EXPECT_EQ(State(), "Ride");
}

// The kick gets 0.25 s before the pause and 0.3 s after. Only the sum, 0.55 s, passes the event at
// 0.5 s, so a clip restarted on enabling would fail the last check.
TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndResumesWhereItWas) {
  anim->SetTrigger("RightKick");
  engine.RunFor(0.25);
  const float before = anim->GetCurrentAnimatorStateInfo().normalizedTime;
  anim->SetEnabled(false);
  probe->order.clear();
  engine.RunFor(1.0);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, before);
  EXPECT_EQ(probe->rightEnds, 0);
  // Update and LateUpdate entries are still allowed here, since the Probe itself stays enabled;
  // only the IK calls must stop.
  for (const std::string& step : probe->order) EXPECT_EQ(step.rfind("ik", 0), std::string::npos) << step;

  anim->SetEnabled(true);
  engine.RunFor(0.3);
  EXPECT_EQ(probe->rightEnds, 1);
}

TEST_F(AnimatorTest, IKPassRunsAfterTheAnimationUpdateAndBeforeLateUpdate) {
  probe->setGoals = true;
  engine.RunFrame();
  // Drops the first frame's entries so that exactly one frame is recorded.
  probe->order.clear();
  anim->SetTrigger("Jump");  // as an Update would
  engine.RunFrame();
  ASSERT_EQ(probe->order.size(), 3u);
  EXPECT_EQ(probe->order[0], "update");
  EXPECT_EQ(probe->order[1].rfind("ik0 Jump 0.0666", 0), 0u) << probe->order[1];  // 1/60 s into 0.25 s
  EXPECT_EQ(probe->order[1].back(), '1');                                         // inIKPass
  EXPECT_EQ(probe->order[2], "late");
  EXPECT_FALSE(anim->inIKPass());

  // The goals set inside OnAnimatorIK remain readable after the pass. The weight of 1.5 was
  // clamped to 1, and the right foot's rotation weight, never set, is 0 although its rotation was
  // given.
  EXPECT_EQ(anim->GetIKPosition(AvatarIKGoal::RightFoot), Vector3(1, 2, 3));
  EXPECT_LT(Quaternion::Angle(anim->GetIKRotation(AvatarIKGoal::RightFoot), Quaternion::Euler(0, 90, 0)), 0.01f);
  EXPECT_EQ(anim->GetIKPositionWeight(AvatarIKGoal::RightFoot), 1.0f);
  EXPECT_EQ(anim->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.25f);
  EXPECT_EQ(anim->GetIKRotationWeight(AvatarIKGoal::RightFoot), 0.0f);
  EXPECT_EQ(anim->GetIKPositionWeight(static_cast<AvatarIKGoal>(9)), 0.0f);  // no such goal
}

class ThrowingIK : public Behaviour {
 public:
  void OnAnimatorIK(int) override { throw std::runtime_error("bad pose"); }
};

TEST_F(AnimatorTest, IKPassSkipsDisabledBehavioursAndSurvivesOneThatThrows) {
  object.AddComponent<ThrowingIK>();
  LogCapture log;
  engine.RunFrame();
  EXPECT_TRUE(log.Contains("Rider ThrowingIK.OnAnimatorIK: bad pose")) << log.text();
  EXPECT_EQ(probe->order.back(), "late");  // the frame went on

  probe->SetEnabled(false);
  probe->order.clear();
  engine.RunFrame();
  // All three callbacks write to order, so an empty list shows that the disabled Probe got no IK
  // call either.
  EXPECT_TRUE(probe->order.empty());
}

class CountsIK : public Behaviour {
 public:
  void OnAnimatorIK(int) override { ++passes; }
  int passes = 0;
};

// The reused component count matters: a list of IK receivers refreshed only when the number of
// components changes would miss the second CountsIK.
TEST_F(AnimatorTest, IKPassReachesBehavioursAddedAfterItsFirstFrame) {
  engine.RunFrame();
  auto& added = object.AddComponent<CountsIK>();
  engine.RunFrame();
  EXPECT_EQ(added.passes, 1);
  // One freed and one added: as many components as before, and the new one is reached.
  Destroy(added);
  engine.RunFrame();
  auto& again = object.AddComponent<CountsIK>();
  engine.RunFrame();
  EXPECT_EQ(again.passes, 1);
}

class KillOnKickEnd : public Behaviour {
 public:
  void OnRightClipEnd() { Destroy(gameObject()); }
  void Step() {}
  ENGINE_METHODS(KillOnKickEnd, Behaviour, ENGINE_METHOD(OnRightClipEnd), ENGINE_METHOD(Step))
};

// Both events fall at 0.1 s, so the first destroys the object while the second is still due. The
// Ref turns false once the Animator is gone, where the plain reference anim would dangle.
TEST(AnimatorEvents, AnEventThatDestroysTheObjectEndsTheFrameCleanly) {
  Engine engine;
  GameObject& object = GameObject::Create("Pedestrian");
  object.AddComponent<KillOnKickEnd>();
  Animator& anim = object.AddComponent<Animator>();
  anim.AddState("Kick", {"kick", 0.1f, false, {{0.1f, "OnRightClipEnd"}, {0.1f, "Step"}}}, "Kick");
  Ref<Animator> ref(anim);
  engine.RunFor(0.5);
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::Find("Pedestrian"), nullptr);
}

class Spawner : public Behaviour {
 public:
  void Spawn() {
    Animator& a = GameObject::Create("Spawned").AddComponent<Animator>();
    a.AddState("Idle", {"idle", 1.0f, true, {}});
  }
  ENGINE_METHODS(Spawner, Behaviour, ENGINE_METHOD(Spawn))
};

// The clip is zero seconds long with an event at 0, so Spawn runs in the first frame, during the
// animation update. The new Animator must still read 0 after that frame and move only in the next.
TEST(AnimatorEvents, AnimatorsCreatedByAnEventStartOnTheNextFrame) {
  Engine engine;
  GameObject& object = GameObject::Create("Spawner");
  object.AddComponent<Spawner>();
  object.AddComponent<Animator>().AddState("Once", {"once", 0.0f, false, {{0.0f, "Spawn"}}});
  engine.RunFrame();
  GameObject* spawned = GameObject::Find("Spawned");
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  engine.RunFrame();
  EXPECT_GT(spawned->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

}  // namespace
}  // namespace engine
