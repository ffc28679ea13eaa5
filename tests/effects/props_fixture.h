#pragma once
// The effects fixture plus what the race props read: a race controller made the race's
// playScript without running its set-up, and times counted from the props' start.
#include "effects_fixture.h"
#include "race/play.h"

class PropsTest : public EffectsTest {
 protected:
  PropsTest() { play::playScript = nullptr; }
  ~PropsTest() override { play::playScript = nullptr; }

 public:  // for the tables of cases

  // A race controller on an inactive "timer" (so that its own Awake and Start never run), with
  // the riders released unless told otherwise.
  play& Race(bool released = true) {
    engine::GameObject& timer = engine::GameObject::Create("timer");
    timer.SetActive(false);
    play& race = timer.AddComponent<play>();
    race.levelStarted = released;
    play::playScript = race;
    return race;
  }

  // Props made before the first frame start on it: their timelines begin at 1/60 s.
  static constexpr double kStarted = 1.0 / 60.0;
  static constexpr double kFrame = 1.0 / 60.0;
  void RunToAfterStart(double seconds) { RunTo(kStarted + seconds); }
};
