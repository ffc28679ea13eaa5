/*
 * Exercises the race controller from its creation to the moments after the release: the top speeds
 * and goal label a level brings, the timed run of start cameras and countdown, and a level number
 * outside the valid range. Each fixture hands its level to RaceFixture, and each test calls
 * Build() before it touches the race. Where the countdown is of no interest a test calls StartAI()
 * itself, which releases the riders at once; the timeline tests let engine time run up to the
 * release instead.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "race/start_cam.h"
#include "tests/race/race_fixture.h"

namespace race_test {
namespace {

using engine::CarController;
using engine::GameObject;

// The topSpeed is that of rider 0, from which the others are derived; goal names the one label
// under pause_button that should be active.
struct LevelCase {
  int level;
  int topSpeed;
  const char* goal;
};

class Release : public RaceFixture, public testing::WithParamInterface<LevelCase> {
 protected:
  Release() : RaceFixture(GetParam().level) {}
};

TEST_P(Release, RidersGetTheLevelsTopSpeedsDownByTenAndTheGoalLabelShows) {
  const LevelCase c = GetParam();
  Build();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("levelConditions"), c.level) << "written when the race is created";
  engine.RunFrame();
  EXPECT_EQ(race->aiTopSpeed, c.topSpeed);
  race->StartAI();
  for (int i = 0; i < 9; ++i) {
    auto* car = race->aiBikes[static_cast<std::size_t>(i)]->GetComponent<CarController>();
    EXPECT_TRUE(car->canControl);
    // Each rider is 10 slower than the one before it: at level 1 rider 0 gets 90 and rider 8 gets
    // 90 - 80 = 10.
    EXPECT_EQ(car->maxSpeed, static_cast<float>(c.topSpeed - 10 * i)) << "rider " << i;
  }
  for (const char* goal : {"3rdText", "2ndText", "1stText"}) {
    // All three labels are compared, so an extra label left showing fails just as a missing one
    // does.
    const bool shown = play::HudCamera()->transform().Find("pause_button")->Find(goal)->gameObject().activeSelf();
    EXPECT_EQ(shown, std::string(goal) == c.goal) << goal;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Release,
                         testing::Values(LevelCase{1, 90, "3rdText"}, LevelCase{2, 100, "3rdText"},
                                         LevelCase{3, 110, "2ndText"}, LevelCase{5, 150, "2ndText"},
                                         LevelCase{6, 170, "1stText"}, LevelCase{8, 200, "1stText"},
                                         LevelCase{10, 220, "1stText"}));

class StartSequence : public RaceFixture {
 protected:
  StartSequence() : RaceFixture(8) {}
};

TEST_F(StartSequence, CutsAtOneAndAHalfAndThreeReleasesAtFivePointSeven) {
  Build();
  engine.Build([this] {
    auto& cams = GameObject::Create("StartCam");
    for (int i = 0; i < 3; ++i) GameObject::Create("cam" + std::to_string(i), &cams.transform()).SetActive(i == 0);
    cams.AddComponent<StartCam>();
  });
  GameObject& cams = *GameObject::Find("StartCam");
  auto activeCam = [&] {
    for (int i = 0; i < 3; ++i) {
      if (cams.transform().GetChild(i).gameObject().activeSelf()) return i;
    }
    return -1;
  };
  auto released = [this] { return race->aiBikes[0]->GetComponent<CarController>()->canControl; };

  struct Moment {
    double at;
    int camera;
    bool controls;
    bool released;
  };
  // The moments sit 0.05 s to either side of each change: the cuts at 1.5 and 3 s and the release
  // at 5.7 s.
  const Moment timeline[] = {{1.45, 0, false, false}, {1.55, 1, false, false}, {2.95, 1, false, false},
                             {3.05, 2, false, false}, {4.45, 2, false, false}, {5.65, -1, false, false},
                             {5.75, -1, true, true}};
  for (const Moment& m : timeline) {
    // The moments are absolute times, so only the remainder is run, such as 0.1 s from 1.45 to
    // 1.55; the rows must stay in ascending order.
    engine.RunFor(m.at - engine.realtime());
    SCOPED_TRACE(m.at);
    if (m.camera >= 0) {
      EXPECT_EQ(activeCam(), m.camera);
    }
    EXPECT_EQ(race->bikeUI->activeSelf(), m.controls);
    EXPECT_EQ(released(), m.released);
  }
  EXPECT_FALSE(cams.activeSelf()) << "the start cameras go when the countdown ends";
  EXPECT_FALSE(GameObject::Find("321")->transform().GetChild(3).gameObject().activeSelf())
      << "the last countdown picture goes at the release";
  EXPECT_FALSE(race->bikes[0]->GetComponent<engine::Rigidbody>()->isKinematic()) << "the player's bike is free";
}

TEST_F(StartSequence, TheRidersGateOpensAfterFifteenSeconds) {
  Build();
  engine.RunFor(14.9);
  EXPECT_FALSE(race->finishOppo->activeSelf());
  EXPECT_FALSE(race->finishPoint->activeSelf());
  engine.RunFor(0.2);
  EXPECT_TRUE(race->finishOppo->activeSelf());
}

TEST_F(StartSequence, ThePauseButtonAnswersTwoSecondsAfterTheRelease) {
  Build();
  engine.RunFrame();
  race->StartAI();
  auto* button = play::HudCamera()->transform().Find("pause_button")->gameObject().GetComponent<engine::SpriteButton>();
  EXPECT_TRUE(button->enabled()) << "showing the controls enables it";
  // Switched off by hand, so that the delayed enabling can be told from the one StartAI() has just
  // done.
  button->SetEnabled(false);
  engine.RunFor(1.9);
  EXPECT_FALSE(button->enabled());
  engine.RunFor(0.2);
  EXPECT_TRUE(button->enabled());
}

class UnplayableLevel : public RaceFixture {
 protected:
  UnplayableLevel() : RaceFixture(0) {}
};

TEST_F(UnplayableLevel, LeavesTheScenesValuesAndSaysSo) {
  engine::LogCapture log;
  Build();
  engine.RunFrame();
  // Level 8 has a top speed of 200 too, so it takes the zero laps and the unmoved bike to show
  // that no level was applied.
  EXPECT_EQ(race->aiTopSpeed, 200);
  EXPECT_EQ(race->totalLaps, 0);
  EXPECT_EQ(race->aiBikes[0]->transform().position(), engine::Vector3::zero());
  EXPECT_TRUE(log.Contains("level 0 is not 1 to 10"));
}

}  // namespace
}  // namespace race_test
