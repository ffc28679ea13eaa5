// Game time on the virtual clock: frame lengths, the time scale, physics steps.
#include "platform/engine/time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "tests/platform/engine/probe.h"

namespace engine {
namespace {

using fixture::EngineTest;
using fixture::Only;
using fixture::Probe;
using fixture::TakeLog;

TEST_F(EngineTest, SixtyVirtualFramesMakeOneSecond) {
  EXPECT_EQ(Time::frameCount(), 0);
  engine.RunFrames(60);
  EXPECT_EQ(Time::frameCount(), 60);
  // 1/60 has no exact binary form and the sum is kept in float, hence the wider tolerance than for
  // the real time below.
  EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-9);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);

  engine.RunFor(30.0);  // half a minute of game costs no wall time
  // 30 s at 60 frames a second are 1800 frames, on top of the 60 already run.
  EXPECT_EQ(Time::frameCount(), 60 + 1800);
  EXPECT_NEAR(Time::time(), 31.0f, 1e-3f);
}

TEST_F(EngineTest, TheTimeScaleScalesDeltaTimeAndThePhysicsSteps) {
  struct Case {
    float scale;
    int stepsPerSecond;
  };
  // Steps a second are the scale divided by 0.02: 0.5 gives 25, 2 gives 100. The last row returns
  // to 1 after a full stop, to show that time picks up again.
  const Case cases[] = {{1.0f, 50}, {0.5f, 25}, {2.0f, 100}, {0.0f, 0}, {1.0f, 50}};
  Probe& p = MakeProbe("p");
  std::vector<float> stepDeltas;
  p.hook = [&](Probe&, const std::string& callback) {
    if (callback == "FixedUpdate") stepDeltas.push_back(Time::deltaTime());
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scale);
    Time::SetTimeScale(k.scale);
    EXPECT_EQ(Time::timeScale(), k.scale);
    const float timeBefore = Time::time();
    const float unscaledBefore = Time::unscaledTime();
    stepDeltas.clear();
    engine.RunFrames(60);
    // Read after the frame, so this is the frame's length again and not the 0.02 that FixedUpdate
    // saw.
    EXPECT_FLOAT_EQ(Time::deltaTime(), k.scale / 60.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Time::time() - timeBefore, k.scale, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime() - unscaledBefore, 1.0f, 1e-4f);
    EXPECT_NEAR(static_cast<int>(stepDeltas.size()), k.stepsPerSecond, 1);  // the accumulator carries a part
    for (float dt : stepDeltas) EXPECT_FLOAT_EQ(dt, 0.02f);                 // inside FixedUpdate: the step
  }
}

TEST_F(EngineTest, PhysicsStepsComeFromAnAccumulator) {
  Probe& p = MakeProbe("p");
  std::vector<long long> stepFrames;
  p.hook = [&](Probe&, const std::string& callback) {
    if (callback == "FixedUpdate") stepFrames.push_back(Time::frameCount());
  };
  engine.RunFrames(6);  // 0.1 s: steps fall due at 0.02, 0.04, 0.06, 0.08, 0.10
  // Frame n ends at n/60 s. Frame 1 reaches 0.0167 and owes no step; frame 2 reaches 0.0333 and
  // owes the one at 0.02. Frame 6 lands right on 0.10, so rounding must not push its step into
  // frame 7.
  EXPECT_THAT(stepFrames, testing::ElementsAre(2, 3, 4, 5, 6));
  stepFrames.clear();
  engine.RunFrames(1800 - 6);
  // 30 s / 0.02 s are 1500 steps, less the 5 cleared above.
  EXPECT_EQ(stepFrames.size(), 1500u - 5u);  // exactly 50 a second over half a minute
}

// Hands out one real second per frame, as after a long stall.
class StallingClock final : public FrameClock {
 public:
  double NextFrame() override { return 1.0; }
};

TEST(Time, AFramesRealLengthIsCappedAtAThirdOfASecond) {
  // Builds its own engine instead of using the fixture, because the clock has to be handed over at
  // construction.
  Engine engine(std::make_unique<StallingClock>());
  int steps = 0;
  engine.Build([&] {
    GameObject::Create("p").AddComponent<Probe>("p").hook = [&](Probe&, const std::string& callback) {
      // The comparison counts as 1 or 0, so just the physics steps are added up.
      steps += callback == "FixedUpdate";
    };
  });
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 3.0, 1e-9);  // the clock itself is not capped
  // Three frames of 1/3 s make one second of game time, and 1 / 0.02 = 50. Without the cap, the
  // three real seconds would have called for 150 steps.
  EXPECT_EQ(steps, 50);
}

TEST_F(EngineTest, UnscaledAndRealTimeIgnoreTheTimeScale) {
  Time::SetTimeScale(0.0f);
  engine.RunFrames(30);
  // Compared exactly: each frame adds a true zero, so there is no rounding to allow for.
  EXPECT_EQ(Time::time(), 0.0f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-5f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5, 1e-9);
  EXPECT_EQ(Time::frameCount(), 30);
}

TEST_F(EngineTest, TimeSinceLevelLoadStartsAgainWithEveryScene) {
  engine.RegisterScene("a", 0, [] {});
  engine.RegisterScene("b", 1, [] {});
  // Half a second passes before the first load, so the total time and the time since the load
  // differ from the start.
  engine.RunFrames(30);
  engine.LoadSceneNow("a");
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
  engine.RunFrames(60);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-4f);
  Time::SetTimeScale(0.5f);
  SceneManager::LoadScene("b");
  engine.RunFrame();  // switches at its end
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
  engine.RunFrames(60);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5f, 1e-4f);  // scaled
  // 30 frames and 60 frames at full speed, then 60 at half speed. The last term is the one frame
  // at half speed in which the switch took place.
  EXPECT_NEAR(Time::time(), 0.5f + 1.0f + 0.5f + 0.5f / 60.0f, 1e-4f);
}

TEST_F(EngineTest, ATimeScaleBelowZeroOrNotANumberIsTakenAsZero) {
  for (float bad :
       {-1.0f, -0.0001f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
    // Set back to 1 first. If the bad value were merely ignored, the scale would stay at 1 and the
    // check would fail.
    Time::SetTimeScale(1.0f);
    Time::SetTimeScale(bad);
    EXPECT_EQ(Time::timeScale(), 0.0f) << bad;
  }
  const float before = Time::time();
  engine.RunFrames(10);
  EXPECT_EQ(Time::time(), before);
}

}  // namespace
}  // namespace engine
