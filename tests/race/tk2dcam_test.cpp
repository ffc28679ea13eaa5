// The HUD camera's own operations: the pause button, the end screens' audio pause, the time stop and the horn.
#include <gtest/gtest.h>

#include "core/bg_sound_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "race/tk2dcam.h"
#include "tests/race/race_fixture.h"

namespace race_test {
namespace {

using engine::AudioSource;
using engine::GameObject;

class HudCameraOps : public RaceFixture {
 protected:
  // The race, released, with tk2dcam, its parked pause screen, two horns and the shared click.
  void SetUp() override {
    Build();
    // This needs the HUD camera from Build(), since the new objects hang from it.
    engine.Build([this] {
      GameObject& hud = *play::HudCamera();
      cam = hud.AddComponent<tk2dcam>();
      GameObject& screen = GameObject::Create("pause_screen", &hud.transform());
      // The parked height matters to the pause test, which expects the slide to bring y from 15 to
      // 0.
      screen.transform().SetLocalPosition({0, 15, 0});
      screen.SetActive(false);
      for (const char* name : {"Horn1", "Horn2"}) cam->horns.emplace_back(Sound(name, &hud.transform(), false));

      GameObject& music = Sound("BgSound", nullptr, false);
      GameObject& click = Sound("Click", &music.transform(), false);
      music.AddComponent<BgSoundController>().ButtonClickSound = click.GetComponent<AudioSource>();
    });
    engine.RunFrame();
    // Releases the race without the countdown, so each test starts with a free bike and the
    // controls showing.
    race->StartAI();
    engine.RunFrame();
  }

  // With playOnAwake false, as every caller here passes it, a source found playing was started by
  // the code under test.
  static GameObject& Sound(const char* name, engine::Transform* parent, bool playOnAwake) {
    GameObject& object = GameObject::Create(name, parent);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(engine::Synthesize(engine::SynthSound::Click));
    source.SetPlayOnAwake(playOnAwake);
    return object;
  }
  // Goes through the parent's transform, which also finds the screen while it is inactive; the
  // won-or-lost test reads it in that state.
  GameObject& PauseScreen() const { return play::HudCamera()->transform().Find("pause_screen")->gameObject(); }
  bool Playing(const char* name) const { return GameObject::Find(name)->GetComponent<AudioSource>()->isPlaying(); }
  bool BikeFrozen() const { return race->myBike->GetComponent<engine::Rigidbody>()->isKinematic(); }

  engine::Ref<tk2dcam> cam;
};

TEST_F(HudCameraOps, PauseSetsTheFlagsFreezesTheBikeHidesTheControlsAndSlidesThePauseScreenIn) {
  ASSERT_FALSE(BikeFrozen());
  ASSERT_TRUE(race->bikeUI->activeSelf());
  cam->pause_game();
  EXPECT_TRUE(GameManager::Instance().pause);
  EXPECT_TRUE(GameSettings::GamePaused);
  EXPECT_TRUE(BikeFrozen());
  EXPECT_FALSE(race->bikeUI->activeSelf());
  EXPECT_TRUE(Playing("Click"));
  EXPECT_TRUE(PauseScreen().activeSelf());
  // The listener must still run at 0.1 s, while the screen is moving; by 0.25 s both the slide and
  // the audio pause are done.
  engine.RunFor(0.1);
  EXPECT_FALSE(engine::AudioListener::pause());
  engine.RunFor(0.15);
  EXPECT_FLOAT_EQ(PauseScreen().transform().localPosition().y, 0.0f);
  EXPECT_TRUE(engine::AudioListener::pause()) << "stuck, when the screen has slid in";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the pause screen's own buttons stop time";
}

TEST_F(HudCameraOps, PausingAfterTheRaceIsWonOrLostDoesNothing) {
  // Both outcomes share one scene, which works because the first pass must leave everything as it
  // was.
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    GameManager& manager = GameManager::Instance();
    manager.level_completed = won;
    manager.game_over = !won;
    cam->pause_game();
    EXPECT_FALSE(manager.pause);
    EXPECT_FALSE(GameSettings::GamePaused);
    EXPECT_FALSE(BikeFrozen());
    EXPECT_TRUE(race->bikeUI->activeSelf());
    EXPECT_FALSE(Playing("Click"));
    EXPECT_FALSE(PauseScreen().activeSelf());
  }
}

TEST_F(HudCameraOps, AnEndScreenHidesTheControlsAndPausesTheListenerOneSecondLater) {
  cam->ovantAdd();
  EXPECT_FALSE(race->bikeUI->activeSelf());
  // After exactly 1.0 s the sound still has to run, and at 1.15 s it has to be paused.
  engine.RunFor(1.0);
  EXPECT_FALSE(engine::AudioListener::pause());
  engine.RunFor(0.15);
  EXPECT_TRUE(engine::AudioListener::pause());
}

TEST_F(HudCameraOps, TimeStopsWhilePausedOrWhenNoExitIsUnderWay) {
  struct Case {
    bool paused, exiting, stops;
  };
  for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{false, false, true}}) {
    // Put back for each case: the first one stops time, and the second could not show that time
    // was left alone if the scale were still 0.
    engine::Time::SetTimeScale(1);
    GameManager::Instance().pause = c.paused;
    race->pressing = c.exiting;
    cam->TimeZero();
    EXPECT_EQ(engine::Time::timeScale(), c.stops ? 0.0f : 1.0f) << "paused " << c.paused << ", exiting " << c.exiting;
  }
}

TEST_F(HudCameraOps, TheHornIsOneOfTwoAtRandomAndOnlyWithSoundOn) {
  // The fixed seed gives the same draws on each run, so the counts cannot fail by chance. An even
  // choice gives about 20 of 40 to each horn, and asking for more than 10 leaves room for an
  // uneven run.
  engine::Random::InitState(7);
  int first = 0, second = 0;
  for (int i = 0; i < 40; ++i) {
    cam->PlayHorn();
    ASSERT_NE(Playing("Horn1"), Playing("Horn2")) << "exactly one horn";
    (Playing("Horn1") ? first : second)++;
    // Both are silenced before the next round, or a horn still sounding from this one would upset
    // the check for exactly one.
    for (const auto& horn : cam->horns) horn->GetComponent<AudioSource>()->Stop();
  }
  EXPECT_GT(first, 10);
  EXPECT_GT(second, 10);

  // The loop's last Stop() left both horns silent, so a horn heard after this could only come from
  // the next call.
  GameSettings::sound = false;
  cam->PlayHorn();
  EXPECT_FALSE(Playing("Horn1"));
  EXPECT_FALSE(Playing("Horn2"));
}

}  // namespace
}  // namespace race_test
