// Delayed and repeating calls by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/invoke_scheduler.h"
#include "platform/engine/log.h"
#include "tests/platform/engine/probe.h"

namespace engine {
namespace {

using fixture::CallLog;
using fixture::EngineTest;
using fixture::TakeLog;
using testing::ElementsAre;
using testing::IsEmpty;

// Logs "<method>@<frame>" for every call it gets; some calls schedule or cancel others.
class Timer : public Behaviour {
 public:
  void Ping() { Note("Ping"); }
  void Pong() { Note("Pong"); }
  void PingSoon() {  // schedules another call from inside a call
    Note("PingSoon");
    Invoke("Ping", 0.25f);
  }
  void CancelPong() {
    Note("CancelPong");
    CancelInvoke("Pong");
  }
  // Used as a repeating call that cancels itself from inside its third run.
  void StopMe() {
    Note("StopMe");
    if (++stops == 3) CancelInvoke("StopMe");
  }
  void Again() {  // asks for itself again at once, as a polling loop would
    Note("Again");
    // The limit of 50 makes the test fail and not hang if the scheduler were to run such a call
    // again within the same frame.
    if (++agains < 50) Invoke("Again", 0.0f);
  }
  int stops = 0, agains = 0;
  ENGINE_METHODS(Timer, Behaviour, ENGINE_METHOD(Ping), ENGINE_METHOD(Pong), ENGINE_METHOD(PingSoon),
                 ENGINE_METHOD(CancelPong), ENGINE_METHOD(StopMe), ENGINE_METHOD(Again))

 private:
  void Note(const char* method) { CallLog().push_back(std::string(method) + "@" + std::to_string(Time::frameCount())); }
};

class InvokeTest : public EngineTest {
 protected:
  // The base class and its engine are built before this member, so the timer can be created here,
  // anew for each test.
  Timer& timer = GameObject::Create("timer").AddComponent<Timer>();
};

TEST_F(InvokeTest, InvokeFiresOnceAfterItsDelayInScaledTime) {
  struct Case {
    float timeScale;
    int frame;  // after which it fires, counted from the call; 0: never
  };
  // Frames here are 1/60 s, so 0.5 s takes 30 frames. At half speed scaled time needs 60, at
  // double speed 15, and at scale 0 it stands still and the call stays pending.
  const Case cases[] = {{1.0f, 30}, {0.5f, 60}, {0.0f, 0}, {2.0f, 15}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.timeScale);
    Time::SetTimeScale(k.timeScale);
    // The frame count runs on from case to case, so the second case starts at 130 and its call
    // fires at 190.
    const long long start = Time::frameCount();
    timer.Invoke("Ping", 0.5f);
    EXPECT_TRUE(timer.IsInvoking("Ping"));
    EXPECT_FALSE(timer.IsInvoking("Pong"));
    engine.RunFrames(130);
    const std::vector<std::string> fired = TakeLog();
    if (k.frame == 0) {
      EXPECT_THAT(fired, IsEmpty());
      EXPECT_TRUE(timer.IsInvoking("Ping"));
    } else {
      EXPECT_THAT(fired, ElementsAre("Ping@" + std::to_string(start + k.frame)));
      EXPECT_FALSE(timer.IsInvoking("Ping"));
    }
    // Clears the call still pending from scale 0, which would otherwise fire in the next case.
    timer.CancelInvoke();
  }
}

TEST_F(InvokeTest, InvokeRepeatingFiresAtDelayThenEveryRateUntilCancelled) {
  timer.InvokeRepeating("Ping", 0.5f, 0.25f);
  timer.InvokeRepeating("Pong", 1.0f, 1.0f);
  engine.RunFrames(75);
  // Ping is due at 0.5 s and then each 0.25 s, which is frames 30, 45, 60 and 75; Pong first at 1
  // s, frame 60. Ping comes first where both are due.
  EXPECT_THAT(TakeLog(), ElementsAre("Ping@30", "Ping@45", "Ping@60", "Pong@60", "Ping@75"));
  EXPECT_TRUE(timer.IsInvoking("Ping"));

  timer.CancelInvoke("Ping");
  EXPECT_FALSE(timer.IsInvoking("Ping"));
  EXPECT_TRUE(timer.IsInvoking("Pong"));
  engine.RunFrames(45);
  EXPECT_THAT(TakeLog(), ElementsAre("Pong@120"));

  timer.InvokeRepeating("Ping", 0.0f, 0.5f);
  timer.CancelInvoke();  // every call of this behaviour
  EXPECT_FALSE(timer.IsInvoking("Ping"));
  EXPECT_FALSE(timer.IsInvoking("Pong"));
  engine.RunFrames(120);
  EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(InvokeTest, CallsFireWhileTheObjectIsInactiveOrTheBehaviourDisabled) {
  GameObject& parent = GameObject::Create("parent");
  // As a child, the timer also becomes inactive when only its parent is switched off, which the
  // third case needs.
  timer.transform().SetParent(&parent.transform());
  struct Case {
    const char* what;
    std::function<void()> hide, show;
  };
  const Case cases[] = {
      {"disabled", [&] { timer.SetEnabled(false); }, [&] { timer.SetEnabled(true); }},
      {"inactive", [&] { timer.gameObject().SetActive(false); }, [&] { timer.gameObject().SetActive(true); }},
      {"parent inactive", [&] { parent.SetActive(false); }, [&] { parent.SetActive(true); }},
  };
  for (const Case& k : cases) {
    k.hide();
    timer.Invoke("Ping", 0.1f);
    // The 0.1 s delay ends after 6 frames, well within these 10, while the timer is still hidden.
    engine.RunFrames(10);
    EXPECT_EQ(TakeLog().size(), 1u) << k.what;
    k.show();
  }
}

TEST_F(InvokeTest, CallsDieWithTheirBehaviour) {
  struct Case {
    const char* what;
    std::function<void(Timer&)> kill;
  };
  const Case cases[] = {
      {"component destroyed", [](Timer& t) { Destroy(t); }},
      {"object destroyed", [](Timer& t) { Destroy(t.gameObject()); }},
  };
  for (const Case& k : cases) {
    Timer& doomed = GameObject::Create("doomed").AddComponent<Timer>();
    // One call still waiting and one already repeating, so both kinds are pending when the
    // behaviour dies.
    doomed.Invoke("Ping", 0.5f);
    doomed.InvokeRepeating("Pong", 0.0f, 0.1f);
    engine.RunFrames(1);
    TakeLog();
    k.kill(doomed);
    engine.RunFrame();  // freed now; new behaviours may take its memory and its slot
    // These heirs have the same type and methods. A call tied only to a reused address or slot
    // would reach one of them and show up in the log.
    for (int i = 0; i < 4; ++i) GameObject::Create("heir").AddComponent<Timer>();
    LogCapture log;
    engine.RunFrames(60);
    EXPECT_THAT(TakeLog(), IsEmpty()) << k.what;
    EXPECT_EQ(log.text(), "") << k.what;
  }
  // The dead calls must be gone from the scheduler, not merely skipped when they fall due.
  EXPECT_EQ(engine.invokes().pending(), 0u);
}

TEST_F(InvokeTest, CallsMayScheduleAndCancelOtherCalls) {
  timer.Invoke("PingSoon", 0.5f);
  timer.Invoke("CancelPong", 1.0f);
  timer.Invoke("Pong", 1.0f);  // due in the same frame as the cancel, after it
  timer.InvokeRepeating("StopMe", 0.0f, 0.25f);
  engine.RunFrames(120);
  // StopMe runs at frames 1, 15 and 30 because the rate counts from the due time 0, not from the
  // frame it first ran in. PingSoon at 0.5 s adds a Ping 0.25 s later, at frame 45. CancelPong was
  // scheduled before Pong for the same moment, so it runs first and Pong never fires.
  EXPECT_THAT(TakeLog(), ElementsAre("StopMe@1", "StopMe@15", "PingSoon@30", "StopMe@30", "Ping@45", "CancelPong@60"));
  EXPECT_FALSE(timer.IsInvoking("StopMe"));
}

TEST_F(InvokeTest, ACallThatAsksForItselfAgainAtOnceWaitsForTheNextFrame) {
  timer.Invoke("Again", 0.0f);
  engine.RunFrames(3);
  EXPECT_THAT(TakeLog(), ElementsAre("Again@1", "Again@2", "Again@3"));
}

}  // namespace
}  // namespace engine
