#include <gtest/gtest.h>

#include <vector>

#include "tests/race/race_fixture.h"

namespace race_test {
namespace {

// A fine clock, so waits of 0.06 s are not rounded up to whole 60 fps frames.
class Fades : public RaceFixture {
 protected:
  Fades() : RaceFixture(1, 1000) {}

  struct Change {
    double time;
    float opacity;
  };
  // Runs until the fade image has gone (or the time is up), noting every opacity it showed.
  std::vector<Change> Watch(double seconds) {
    std::vector<Change> changes;
    auto* image = race->fadeImg->GetComponent<engine::Image>();
    float last = image->color.a;
    const double until = engine.realtime() + seconds;
    while (engine.realtime() < until) {
      engine.RunFrame();
      if (image->color.a != last) changes.push_back({engine.time(), last = image->color.a});
    }
    return changes;
  }
};

// The opacities of n steps of delta from start, in 32-bit floats as the fade computes them.
std::vector<float> Steps(float start, float delta, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(start += delta);
  return out;
}

TEST_F(Fades, QuickFlashCoversInItsFrameAndIsGoneAfterSixSteps) {
  Build();
  engine.RunFrame();
  const double started = engine.time();
  race->SpeedFading();
  auto* image = race->fadeImg->GetComponent<engine::Image>();
  EXPECT_TRUE(race->fadeImg->activeSelf());
  EXPECT_EQ(image->color.a, Steps(0, 0.2f, 5).back()) << "five steps within the frame it starts";
  EXPECT_GE(image->color.a, 1.0f);

  const auto changes = Watch(1.0);
  std::vector<float> shown;
  for (const auto& c : changes) shown.push_back(c.opacity);
  // Five steps down leave a tiny positive opacity, so a sixth follows (about -0.2), and the
  // reset to transparent white comes in that same frame: 0.15 s + 6 x 0.06 s after the start.
  std::vector<float> expected = Steps(1, -0.2f, 5);
  EXPECT_GT(expected.back(), 0.0f);
  EXPECT_NEAR(Steps(1, -0.2f, 6).back(), -0.2f, 1e-6f);
  expected.push_back(0);
  EXPECT_EQ(shown, expected);
  EXPECT_NEAR(changes.back().time - started, 0.51, 0.002);
  EXPECT_FALSE(race->fadeImg->activeSelf());
  EXPECT_EQ(race->tranparancy, 0.0f);
  EXPECT_EQ(race->tranparancy1, 1.0f);
}

TEST_F(Fades, SlowFadeTakesTenStepsEachWay) {
  Build();
  engine.RunFrame();
  const double started = engine.time();
  race->start_fading();
  const auto changes = Watch(3.0);
  // Ten steps up; ten down, the tenth (just below 0) shown only as the reset in its frame.
  ASSERT_EQ(changes.size(), 20u);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(changes[i].opacity, Steps(0, 0.1f, 10)[i]);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(changes[10 + i].opacity, Steps(1, -0.1f, 9)[i]);
  EXPECT_LE(Steps(1, -0.1f, 10).back(), 0.0f);
  EXPECT_EQ(changes[19].opacity, 0.0f);
  EXPECT_NEAR(changes[9].time - started, 0.7, 0.003) << "covered";
  EXPECT_NEAR(changes[10].time - changes[9].time, 0.3 + 0.15, 0.003) << "held, then the first step back";
  EXPECT_NEAR(changes[19].time - changes[9].time, 0.3 + 1.5, 0.003);
  EXPECT_FALSE(race->fadeImg->activeSelf());
}

TEST_F(Fades, StandStillAtTimeScaleZero) {
  Build();
  engine.RunFrame();
  race->SpeedFading();
  engine::Time::SetTimeScale(0);
  engine.RunFor(2.0);
  EXPECT_TRUE(race->fadeImg->activeSelf());
  engine::Time::SetTimeScale(1);
  engine.RunFor(1.0);
  EXPECT_FALSE(race->fadeImg->activeSelf());
}

}  // namespace
}  // namespace race_test
