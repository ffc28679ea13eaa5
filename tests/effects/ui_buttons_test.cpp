#include "effects/ui_buttons.h"

#include "effects_fixture.h"
#include "platform/engine/time.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector3;

// Where the scene leaves the pause screen's buttons: off-screen, each with a y or x to keep.
constexpr Vector3 kAway[] = {{6, 0.5f, 0.1f}, {-6, -0.5f, 0.2f}, {0.3f, -4, 0.3f}};

class UIButtonsTest : public EffectsTest {
 protected:
  // A paused race (time scale 0) shows its pause screen; `missing` names a button the scene lacks.
  void Show(bool paused, int missing = -1) {
    GameManager::Instance().pause = paused;
    Time::SetTimeScale(0);
    engine.Build([&] {
      screen = &GameObject::Create("PausePanel");
      buttons = &screen->AddComponent<UIButtons>();
      for (const Vector3& at : kAway) {
        GameObject& button = GameObject::Create("button", &screen->transform());
        button.transform().SetLocalPosition(at);
        buttons->bt.emplace_back(static_cast<int>(buttons->bt.size()) == missing ? nullptr : &button);
      }
    });
  }
  Vector3 at(int index) const { return buttons->bt[static_cast<std::size_t>(index)]->transform().localPosition(); }

  GameObject* screen = nullptr;
  UIButtons* buttons = nullptr;
};

TEST_F(UIButtonsTest, ButtonsSlideInOneAfterAnotherWhileGameTimeRuns) {
  Show(/*paused=*/false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // Each button stays put until its delay (0.25 s + 0.08 s a button) is over, then moves on
  // its own axis only.
  struct Start {
    int button;
    double still, moving;
  };
  for (const Start& s : {Start{0, 0.23, 0.27}, Start{1, 0.31, 0.35}, Start{2, 0.39, 0.42}}) {
    SCOPED_TRACE(testing::Message() << "button " << s.button);
    RunTo(s.still);
    EXPECT_TRUE(Near(at(s.button), kAway[s.button]));
    RunTo(s.moving);
    const Vector3 moved = at(s.button);
    const bool inY = s.button >= 2;
    EXPECT_NE(inY ? moved.y : moved.x, inY ? kAway[s.button].y : kAway[s.button].x);
    EXPECT_FLOAT_EQ(inY ? moved.x : moved.y, inY ? kAway[s.button].x : kAway[s.button].y);
    EXPECT_FLOAT_EQ(moved.z, kAway[s.button].z);
  }
  RunTo(0.7);
  EXPECT_TRUE(Near(at(0), {1.45f, 0.5f, 0.1f}));
  EXPECT_TRUE(Near(at(1), {-1.45f, -0.5f, 0.2f}));
  EXPECT_TRUE(Near(at(2), {0.3f, -1.8f, 0.3f}));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);  // not paused: time runs on
}

TEST_F(UIButtonsTest, APausedGameStandsStillAgainOnceButtonOneArrives) {
  Show(/*paused=*/true);
  RunTo(0.51);  // button 1 slides from 0.33 s to 0.53 s
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  RunTo(0.54);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Near(at(1), {-1.45f, -0.5f, 0.2f}));
  // Button 2, half-way through its slide, stands still with the game.
  const Vector3 frozen = at(2);
  RunTo(2.0);
  EXPECT_TRUE(Near(at(2), frozen, 0));
}

TEST_F(UIButtonsTest, HidingPutsTheButtonsBackAndShowingAgainSlidesThemIn) {
  Show(/*paused=*/false);
  RunTo(1.0);
  screen->SetActive(false);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(at(i), kAway[i])) << "button " << i;
  screen->SetActive(true);
  const double shown = now();
  EXPECT_FLOAT_EQ(buttons->delay, 0.25f + 3 * 0.08f);
  RunTo(shown + 0.7);
  EXPECT_TRUE(Near(at(2), {0.3f, -1.8f, 0.3f}));
}

TEST_F(UIButtonsTest, AMissingButtonIsSkippedAndTheOthersKeepTheirTimes) {
  Show(/*paused=*/true, /*missing=*/0);
  RunTo(0.54);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);  // button 1 still stops the game
  EXPECT_TRUE(Near(at(1), {-1.45f, -0.5f, 0.2f}));
  screen->SetActive(false);
  EXPECT_TRUE(Near(at(1), kAway[1]));
}

}  // namespace
