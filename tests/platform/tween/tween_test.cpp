/*
 * Runs tweens on real objects under a virtual clock and checks where the objects are after a known
 * number of frames. Each test starts tweens through the static Tween calls, steps the fixture's
 * engine, then reads the transform, the number of tweens left and the completions a Probe
 * received. The engine is the only thing that moves time, so nothing changes between two Run calls
 * except what the test does itself. Values in mid-flight are compared with a tolerance, while end
 * positions are mostly compared exactly, because a finished move or scale must land on its target.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/tween/tween_system.h"

namespace engine {
namespace {

// The virtual clock runs 60 frames per second: times below are whole frames.
constexpr int kFps = 60;
// A sample is pushed after each frame, so y[0] is the state after frame 1 and y[29] the state
// after 30 frames, which is 0.5 s: 60 / 2 - 1 = 29.
constexpr int kHalfTime = kFps / 2 - 1;  // index of the sample after 0.5 s, one sample a frame

// Counts the completions that reach an object. Done has to be listed in ENGINE_METHODS, since the
// tweens name it only by the text "Done". The count goes up before onDone runs, so a callback that
// reads done sees its own call included.
class Probe : public Behaviour {
 public:
  int done = 0;
  std::function<void()> onDone;
  void Done() {
    ++done;
    if (onDone) onDone();
  }
  ENGINE_METHODS(Probe, Behaviour, ENGINE_METHOD(Done))
};

// Has methods by name, but not Done: a message to its object reads the name once more.
class Bystander : public Behaviour {
 public:
  void Wave() {}
  ENGINE_METHODS(Bystander, Behaviour, ENGINE_METHOD(Wave))
};

void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

using Starter = void (*)(GameObject&, const TweenArgs&);

// One engine and one cube per test. The engine is declared first, so it exists before the cube is
// created and is destroyed after the other members. Held counts the tweens of the whole engine and
// still works once an object is gone, whereas Tween::Count asks about one live object.
class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& cube = GameObject::Create("cube");

  Vector3 Position() const { return cube.transform().position(); }
  std::size_t Held() { return engine.Service<TweenSystem>().size(); }
};

TEST_F(TweenTest, MovingOneAxisKeepsTheOthers) {
  // The start differs on each axis, so an axis that was not named but got reset would show. Half
  // of the way from 2 to 15 is 2 + 6.5 = 8.5.
  cube.transform().SetPosition({1, 2, 3});
  Tween::MoveTo(cube, TweenArgs::Hash("y", 15, "time", 0.5f, "easetype", "linear"));
  engine.RunFor(0.25);
  ExpectNear(Position(), {1, 8.5f, 3});
  engine.RunFor(0.25);
  EXPECT_EQ(Position(), (Vector3{1, 15, 3}));
  EXPECT_EQ(Tween::Count(cube), 0);

  // Shorter than a frame: done on the next one.
  Tween::MoveTo(cube, TweenArgs::Hash("z", -1, "time", 0.01f, "delay", 0));
  engine.RunFrames(1);
  EXPECT_EQ(Position(), (Vector3{1, 15, -1}));
}

TEST_F(TweenTest, LocalOrWorldAgainstAMovedAndTurnedParent) {
  struct Case {
    const char* name;
    Starter start;
    const char* axis;
    bool local;
    Vector3 (*read)(const Transform&);
    Vector3 expected;
  };
  const Case cases[] = {
      {"move world", &Tween::MoveTo, "x", false, [](const Transform& t) { return t.position(); }, {5, 0, 0}},
      {"move local", &Tween::MoveTo, "x", true, [](const Transform& t) { return t.localPosition(); }, {5, 0, 0}},
      {"rotate world", &Tween::RotateTo, "y", false, [](const Transform& t) { return t.eulerAngles(); }, {0, 5, 0}},
      {"rotate local", &Tween::RotateTo, "y", true, [](const Transform& t) { return t.localEulerAngles(); },
       {0, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = GameObject::Create(std::string("parent ") + c.name);
    // The parent is shifted and turned so that local and world values differ: a child at local
    // zero stands at world x 10 and faces 90 degrees. A tween that mixed up the two spaces would
    // end somewhere other than 5.
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject& child = GameObject::Create("child", &parent.transform());
    c.start(child, TweenArgs::Hash(c.axis, 5, "time", 0.5f, "islocal", c.local));
    engine.RunFor(0.5);
    ExpectNear(c.read(child.transform()), c.expected);
  }
}

TEST_F(TweenTest, SpeedSetsTheTimeFromTheDistance) {
  struct Case {
    const char* name;
    Starter start;
    const char* axis;
    float target;  // 10 units (or 90 degrees) away from the start
    float speed;
  };
  const Case cases[] = {
      {"move", &Tween::MoveTo, "y", 10, 5},
      {"rotate", &Tween::RotateTo, "z", 90, 45},
      {"scale", &Tween::ScaleTo, "x", 11, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = GameObject::Create(c.name);
    // Both speed and time are given, and speed must win. Each case covers its distance in 2 s (10
    // / 5, 90 / 45, and scale 1 to 11 at 5), so the tween is still held after 119 frames and gone
    // after 120. With time 100 it would still be there.
    c.start(object, TweenArgs::Hash(c.axis, c.target, "speed", c.speed, "time", 100, "islocal", true));
    engine.RunFrames(2 * kFps - 1);
    EXPECT_EQ(Tween::Count(object), 1);
    engine.RunFrames(1);
    EXPECT_EQ(Tween::Count(object), 0);
  }
}

TEST_F(TweenTest, TheStartIsReadWhenTheDelayIsOver) {
  Tween::MoveTo(cube, TweenArgs::Hash("y", 10, "time", 1, "delay", 0.5f, "easetype", "linear"));
  engine.RunFor(0.25);
  EXPECT_EQ(Position().y, 0.0f);
  EXPECT_EQ(Tween::Count(cube), 1);
  // Moved during the delay. The tween begins at 0.5 s and must start from this 6, not from the 0
  // it had when requested: at 1 s it is half way, 6 + (10 - 6) / 2 = 8.
  cube.transform().SetPosition({0, 6, 0});
  engine.RunFor(0.75);  // half way from 6
  EXPECT_NEAR(Position().y, 8.0f, 1e-3f);
  engine.RunFor(0.5);
  EXPECT_EQ(Position().y, 10.0f);
}

TEST_F(TweenTest, EachEaseEndsOnTheTargetWithItsOwnShape) {
  struct Case {
    const char* easetype;  // null: not given
    const char* shape;
    bool (*hasShape)(const std::vector<float>& y);  // y of each frame of a 1 s move to 10
    int logLines;
  };
  const Case cases[] = {
      {"linear", "half way at half time", [](const std::vector<float>& y) { return std::abs(y[kHalfTime] - 5) < 1e-3f; }, 0},
      {"easeOutExpo", "past 90% at half time", [](const std::vector<float>& y) { return y[kHalfTime] > 9; }, 0},
      {nullptr, "easeOutExpo by default", [](const std::vector<float>& y) { return y[kHalfTime] > 9; }, 0},
      {"easeOutBack", "overshoots",
       [](const std::vector<float>& y) { return *std::max_element(y.begin(), y.end()) > 10.5f; }, 0},
      {"easeOutElastic", "swings across the target more than once",
       [](const std::vector<float>& y) {
         int crossings = 0;
         // The product is negative only when two neighbouring samples lie on opposite sides of 10.
         // A sample exactly on 10, such as the last one, gives zero and counts as no crossing.
         for (std::size_t i = 1; i < y.size(); ++i) crossings += (y[i - 1] - 10) * (y[i] - 10) < 0;
         return crossings >= 2;
       },
       0},
      {"wobble", "unknown: linear", [](const std::vector<float>& y) { return std::abs(y[kHalfTime] - 5) < 1e-3f; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.easetype ? c.easetype : "(default)");
    GameObject& object = GameObject::Create("eased");
    TweenArgs args = TweenArgs::Hash("y", 10, "time", 1);
    if (c.easetype) args.Set("easetype", c.easetype);
    // Capturing begins before MoveTo so that a line logged while the arguments are read is counted
    // too. Only the unknown ease name is expected to log.
    LogCapture log;
    Tween::MoveTo(object, args);
    std::vector<float> y;
    for (int frame = 0; frame < kFps; ++frame) {
      engine.RunFrames(1);
      y.push_back(object.transform().position().y);
    }
    EXPECT_TRUE(c.hasShape(y)) << c.shape;
    // Exact even for the eases that overshoot or swing: the last frame must write the target
    // itself, not the curve's rounded value.
    EXPECT_EQ(y.back(), 10.0f);
    EXPECT_EQ(Tween::Count(object), 0);
    EXPECT_EQ(log.Count("\n"), c.logLines) << log.text();
  }
}

TEST_F(TweenTest, StandsStillWhileFrozenAndGoesOnAfter) {
  struct Case {
    const char* name;
    void (*freeze)(Engine&, GameObject&);
    void (*thaw)(Engine&, GameObject&);
  };
  const Case cases[] = {
      {"time scale 0", [](Engine& e, GameObject&) { e.SetTimeScale(0); }, [](Engine& e, GameObject&) { e.SetTimeScale(1); }},
      {"paused", [](Engine&, GameObject& o) { Tween::Pause(o); }, [](Engine&, GameObject& o) { Tween::Resume(o); }},
      {"inactive", [](Engine&, GameObject& o) { o.SetActive(false); }, [](Engine&, GameObject& o) { o.SetActive(true); }},
  };
  // The cases share one engine, so each thaw also restores the state the next case relies on,
  // above all the time scale.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = GameObject::Create(c.name);
    Tween::MoveTo(object, TweenArgs::Hash("y", 10, "time", 1, "easetype", "linear"));
    engine.RunFor(0.5);
    c.freeze(engine, object);
    // Frozen for as long as the whole tween lasts. If its clock kept running, the move would
    // finish here. Instead it stays at 5 and needs exactly the 0.5 s it had left.
    engine.RunFor(1);
    EXPECT_NEAR(object.transform().position().y, 5.0f, 1e-3f);
    EXPECT_EQ(Tween::Count(object), 1);
    c.thaw(engine, object);
    engine.RunFor(0.5);
    EXPECT_EQ(object.transform().position().y, 10.0f);
    EXPECT_EQ(Tween::Count(object), 0);
  }
}

TEST_F(TweenTest, StopDropsOnlyThatObjectsTweens) {
  Probe& probe = cube.AddComponent<Probe>();
  GameObject& other = GameObject::Create("other");
  Tween::MoveTo(cube, TweenArgs::Hash("y", 10, "time", 1, "oncomplete", "Done"));
  Tween::ScaleTo(cube, TweenArgs::Hash("x", 2, "time", 1, "delay", 0.5f, "oncomplete", "Done"));
  Tween::MoveTo(other, TweenArgs::Hash("y", 10, "time", 1));
  engine.RunFor(0.25);
  // Drops the running move and the scale that is still waiting for its delay, and neither reports
  // a completion. The 2 s that follow are longer than both would have needed, so a survivor would
  // show.
  Tween::Stop(cube);
  EXPECT_EQ(Tween::Count(cube), 0);
  const Vector3 stoppedAt = Position();
  engine.RunFor(2);
  EXPECT_EQ(Position(), stoppedAt);
  EXPECT_EQ(probe.done, 0);
  EXPECT_EQ(other.transform().position().y, 10.0f);
}

TEST_F(TweenTest, AStartingTweenReplacesTheRunningOneOfItsKind) {
  Tween::ScaleTo(cube, TweenArgs::Hash("x", 3, "time", 2, "easetype", "linear"));  // another kind: goes on
  Tween::MoveTo(cube, TweenArgs::Hash("x", 4, "time", 1, "delay", 0.75f, "easetype", "linear"));
  Tween::MoveTo(cube, TweenArgs::Hash("y", 10, "time", 1, "easetype", "linear"));  // leaves the waiting one be
  // At frame 36 the y move is at 10 * 36 / 60 = 6 and the x move still waits, so three tweens are
  // held. A waiting tween replaces nothing until it starts at frame 45.
  engine.RunFrames(36);
  EXPECT_EQ(Tween::Count(cube), 3);
  EXPECT_NEAR(Position().y, 6.0f, 1e-3f);
  engine.RunFrames(12);  // the waiting move started at frame 45, when y was about 7.5
  EXPECT_EQ(Tween::Count(cube), 2);
  // Now at frame 108. The x move ran from frame 45 to 105 and is done, and the scale is at 1 + 2 *
  // 108 / 120 = 2.8. One frame of the y move is about 0.17, which is why its check allows 0.2.
  engine.RunFor(1);
  EXPECT_NEAR(Position().y, 7.5f, 0.2f);  // stopped there, give or take the frame of the switch
  EXPECT_EQ(Position().x, 4.0f);
  EXPECT_NEAR(cube.transform().localScale().x, 2.8f, 1e-3f);
  engine.RunFor(0.2);
  EXPECT_EQ(cube.transform().localScale(), (Vector3{3, 1, 1}));
  EXPECT_EQ(Tween::Count(cube), 0);
}

TEST_F(TweenTest, RotationTurnsThePlainNumberOfDegrees) {
  struct Case {
    float z;
  };
  const Case cases[] = {{1080}, {350}, {-90}};  // three turns; the long way; backwards
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    GameObject& wheel = GameObject::Create("wheel");
    Tween::RotateTo(wheel, TweenArgs::Hash("z", c.z, "time", 3, "easetype", "linear", "isLocal", true));
    float turned = 0;
    float last = 0;
    for (int frame = 1; frame <= 3 * kFps; ++frame) {
      engine.RunFrames(1);
      const float z = wheel.transform().localEulerAngles().z;
      // Euler angles wrap, so the turn is summed from the signed difference of each frame. That is
      // unambiguous while a frame turns less than 180 degrees, and the fastest case does 1080 /
      // 180 = 6. Comparing only the end angle could not tell 1080 from 0, or 350 from -10.
      turned += mathf::DeltaAngle(last, z);
      last = z;
      if (frame == kFps) {
        EXPECT_NEAR(turned, c.z / 3, 0.05f) << "a third of the way";
      }
    }
    EXPECT_NEAR(turned, c.z, 0.05f);
    EXPECT_NEAR(mathf::DeltaAngle(wheel.transform().localEulerAngles().z, c.z), 0.0f, 1e-3f);
    EXPECT_EQ(Tween::Count(wheel), 0);
  }
}

TEST_F(TweenTest, LoopsGoOnForEverAndReportEachLeg) {
  struct Case {
    const char* looptype;
    float yAtOneAndAQuarter, yAtOneAndThreeQuarters;
  };
  const Case cases[] = {{"loop", 2.5f, 7.5f}, {"pingPong", 7.5f, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.looptype);
    GameObject& object = GameObject::Create(c.looptype);
    Probe& probe = object.AddComponent<Probe>();
    Tween::MoveTo(object, TweenArgs::Hash("y", 10, "time", 1, "easetype", "linear", "looptype", c.looptype,
                                          "oncomplete", "Done"));
    // One leg is done and a quarter of the next: "loop" has jumped back to the start and is at
    // 2.5, "pingPong" is on its way back at 7.5.
    engine.RunFor(1.25);
    EXPECT_NEAR(object.transform().position().y, c.yAtOneAndAQuarter, 1e-3f);
    engine.RunFor(0.5);
    EXPECT_NEAR(object.transform().position().y, c.yAtOneAndThreeQuarters, 1e-3f);
    EXPECT_EQ(probe.done, 1);
    // Reaches 10.25 s, so ten legs have been reported and the tween is still held. Ten is even, so
    // pingPong is going forward again and both kinds are at 2.5.
    engine.RunFor(8.5);
    EXPECT_EQ(probe.done, 10);
    EXPECT_EQ(Tween::Count(object), 1);
    EXPECT_NEAR(object.transform().position().y, 2.5f, 1e-2f);  // 10.25 s: a quarter into a forward leg
  }
}

TEST_F(TweenTest, ACompletionCanStartTheNextLeg) {
  Probe& probe = cube.AddComponent<Probe>();
  cube.AddComponent<Bystander>();  // the message goes on past the probe, after it started a tween
  std::vector<float> endedAt;
  // Each completion starts the opposite move until the third, which starts none. The exact
  // comparison with 10 works only if the final position is written before the message goes out.
  // Three legs of 0.5 s must fit in 1.5 s, so a leg started here may not lose a frame.
  probe.onDone = [&] {
    endedAt.push_back(Position().y);
    if (probe.done < 3) {
      const float next = Position().y == 10.0f ? 0.0f : 10.0f;
      Tween::MoveTo(cube, TweenArgs::Hash("y", next, "time", 0.5f, "oncomplete", "Done"));
    }
  };
  Tween::MoveTo(cube, TweenArgs::Hash("y", 10, "time", 0.5f, "oncomplete", "Done"));
  engine.RunFor(1.5);
  EXPECT_EQ(endedAt, (std::vector<float>{10, 0, 10}));
  EXPECT_EQ(Tween::Count(cube), 0);
}

TEST_F(TweenTest, TheCompletionGoesToTheNamedTargetOrNowhereOnceItIsGone) {
  Probe& own = cube.AddComponent<Probe>();
  GameObject& listener = GameObject::Create("listener");
  Probe& heard = listener.AddComponent<Probe>();
  const TweenArgs args = TweenArgs::Hash("x", 2, "time", 0.5f, "oncomplete", "Done", "oncompletetarget", &listener);
  Tween::ScaleTo(cube, args);
  engine.RunFor(0.5);
  EXPECT_EQ(heard.done, 1);
  EXPECT_EQ(own.done, 0);

  // Set changes the object it is called on, so it works on a copy and args stays const. The copy
  // still names the listener, which is destroyed while the tween runs. The scale must finish all
  // the same, and the message must not fall back to the cube's own probe.
  TweenArgs back = args;
  Tween::ScaleTo(cube, back.Set("x", 1));
  Destroy(listener);
  LogCapture log;
  engine.RunFor(0.5);
  EXPECT_EQ(cube.transform().localScale().x, 1.0f);
  EXPECT_EQ(own.done, 0);
  EXPECT_EQ(log.text(), "");
}

TEST_F(TweenTest, ADestroyedObjectDropsItsTweens) {
  GameObject& listener = GameObject::Create("listener");
  Probe& heard = listener.AddComponent<Probe>();
  Tween::MoveTo(cube, TweenArgs::Hash("y", 10, "time", 1, "oncomplete", "Done", "oncompletetarget", &listener));
  Tween::RotateTo(cube, TweenArgs::Hash("y", 90, "time", 1, "delay", 2));
  engine.RunFor(0.5);
  Destroy(cube);
  // Runs past the end of both tweens, including the rotation that would have lasted until 3 s. The
  // listener is alive throughout, so a count of 0 means the completion was dropped along with the
  // cube.
  engine.RunFor(3);
  EXPECT_EQ(heard.done, 0);
  EXPECT_EQ(Held(), 0u);
}

TEST_F(TweenTest, ACompletionMayDestroyTheObject) {
  Probe& probe = cube.AddComponent<Probe>();
  // The object is destroyed from inside its own completion, while its rotation still has 1.5 s to
  // go. The tween of the other object was started last and must keep its place and timing after
  // that removal.
  probe.onDone = [&probe] { Destroy(probe.gameObject()); };
  GameObject& other = GameObject::Create("other");
  Tween::MoveTo(cube, TweenArgs::Hash("y", 10, "time", 0.5f, "oncomplete", "Done"));
  Tween::RotateTo(cube, TweenArgs::Hash("z", 90, "time", 2));
  Tween::MoveTo(other, TweenArgs::Hash("y", 10, "time", 1));
  engine.RunFor(0.5);
  EXPECT_EQ(Held(), 1u);  // the rotation went with the object
  engine.RunFor(0.5);
  EXPECT_EQ(other.transform().position().y, 10.0f);
  EXPECT_EQ(Held(), 0u);
}

TEST_F(TweenTest, KeysAndNamesInAnyLetterCase) {
  GameObject& parent = GameObject::Create("parent");
  // The parent's offset shows whether "isLocal" was understood: a world move to 10 would leave the
  // child at local y -90.
  parent.transform().SetPosition({0, 100, 0});
  GameObject& child = GameObject::Create("child", &parent.transform());
  Probe& probe = child.AddComponent<Probe>();
  LogCapture log;
  Tween::MoveTo(child, TweenArgs::Hash("Y", 10, "TIME", 0.5f, "EaseType", "LINEAR", "isLocal", true, "LoopType",
                                       "None", "OnComplete", "Done", "colour", "red"));
  engine.RunFor(0.25);
  EXPECT_NEAR(child.transform().localPosition().y, 5.0f, 1e-3f);
  engine.RunFor(0.25);
  EXPECT_EQ(child.transform().localPosition().y, 10.0f);
  EXPECT_EQ(probe.done, 1);
  EXPECT_EQ(log.text(), "");  // an unknown key is no error
}

TEST_F(TweenTest, AValueOfTheWrongTypeIsIgnoredWithOneLine) {
  LogCapture log;
  Tween::MoveTo(cube, TweenArgs::Hash("y", 10, "time", "fast", "easetype", "linear"));
  // Checked before a frame has run: the bad value is reported when the tween is requested, and not
  // again on later frames.
  EXPECT_EQ(log.Count("\n"), 1) << log.text();
  EXPECT_TRUE(log.Contains("time")) << log.text();
  engine.RunFor(0.5);
  EXPECT_NEAR(Position().y, 5.0f, 1e-3f);  // the default second
  engine.RunFor(0.5);
  EXPECT_EQ(Position().y, 10.0f);
}

}  // namespace
}  // namespace engine
