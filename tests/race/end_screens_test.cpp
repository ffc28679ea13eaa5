// The end screens with their reward and unlock, the rate prompt, the resume from pause, and the
// exits.
#include <gtest/gtest.h>

#include <ostream>
#include <variant>

#include "analytics/byte_brew_analytics.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/analytics_sdk/analytics.h"
#include "platform/analytics_sdk/recording_analytics.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/store/player_prefs.h"
#include "tests/race/flow_fixture.h"
#include "tests/support/faulty_store.h"

namespace race_test {
namespace {

using engine::AudioListener;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::SceneManager;
using engine::Time;

// Plays races to a win, a loss, a pause or an exit and checks the stored coins and unlocks, the
// screens and the scene that follows. Fixtures fix the level through FlowFixture; a test then
// builds the race or loads its scene and calls the race's own methods, or lets riders finish.
// Payment, screens and exits share GameManager's flags, PlayerPrefs and the engine clock, so much
// of the checking is about order: what is saved at once, what waits for a slide or delay, and what
// must not happen twice.
struct RewardCase {
  int level;
  RaceModes mode;
  Enviornments environment;
  int coins;
  const char* key;
  const char* screen;
  bool interstitial;
  friend std::ostream& operator<<(std::ostream& out, const RewardCase& c) { return out << c.key; }
};

class Rewards : public FlowFixture, public testing::WithParamInterface<RewardCase> {
 protected:
  // The level goes to the base class; mode and environment are set here, still before the test
  // body builds the race, and together with the level they make up the unlock key.
  Rewards() : FlowFixture(GetParam().level) {
    GameSettings::raceMode = GetParam().mode;
    GameSettings::enviornmentSelected = GetParam().environment;
  }
};

TEST_P(Rewards, AWinPaysUnlocksAndShowsItsScreen) {
  const RewardCase c = GetParam();
  // A starting balance shows that the reward is added to the coins and does not replace them:
  // level 1 ends at 750.
  PlayerPrefs::SetInt("Coins", 50);
  BuildRace();
  race->levelComplete();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 50 + c.coins);
  EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1);
  EXPECT_EQ(Text(Hud(std::string(c.screen) + "/Bg/Text/Reward")), std::to_string(c.coins));
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_FALSE(race->bikeUI->activeSelf());
  engine.RunFor(0.25);
  EXPECT_TRUE(HudShown(c.screen));
  EXPECT_FLOAT_EQ(Hud(c.screen)->transform().localPosition().y, 0);

  // The interstitial wait runs in real time: the end screen may have stopped the clock.
  GameObject& buttons = *Hud("EndButtons");
  // Where no interstitial is due the buttons are there at once; otherwise they stay hidden until
  // the wait is over.
  EXPECT_EQ(buttons.activeSelf(), !c.interstitial);
  Time::SetTimeScale(0);
  // 0.25 + 2.7 is 2.95 s after the win, just short of the wait's end; the next 0.3 s carries it
  // past 3 s. With the time scale at 0, a wait on scaled time would not end.
  engine.RunFor(2.7);
  EXPECT_EQ(buttons.activeSelf(), !c.interstitial);
  engine.RunFor(0.3);
  EXPECT_TRUE(buttons.activeSelf());
}

// The unlock key joins mode, environment and level, as in RageCity4. Level 10 is the odd row: it
// has its own end screen and no interstitial.
INSTANTIATE_TEST_SUITE_P(
    Levels, Rewards,
    testing::Values(
        RewardCase{1, RaceModes::Normal, Enviornments::Desert, 700, "NormalDesert1", "level_complete_screen", true},
        RewardCase{2, RaceModes::Normal, Enviornments::Snow, 800, "NormalSnow2", "level_complete_screen", true},
        RewardCase{3, RaceModes::Normal, Enviornments::Desert, 900, "NormalDesert3", "level_complete_screen", true},
        RewardCase{4, RaceModes::Rage, Enviornments::City, 1000, "RageCity4", "level_complete_screen", true},
        RewardCase{8, RaceModes::Normal, Enviornments::City, 1000, "NormalCity8", "level_complete_screen", true},
        RewardCase{9, RaceModes::Rage, Enviornments::Desert, 1100, "RageDesert9", "level_complete_screen", true},
        RewardCase{10, RaceModes::Rage, Enviornments::City, 1100, "RageCity10", "game_complete_screen", false}));

// The store refuses each write of a win in turn (the parameter: which row): the reward and the
// level's unlock are saved together or not at all.
class WinWrites : public FlowFixture, public testing::WithParamInterface<int> {
 protected:
  WinWrites() : FlowFixture(3) {}
};

TEST_P(WinWrites, EachRefusedWriteLeavesTheRewardAndTheUnlockWholeOrUndone) {
  auto owned = std::make_unique<testsupport::FaultyStore>();
  // Taken before the pointer is moved into PlayerPrefs. The move hands over ownership but leaves
  // the object in place, so the reference still reaches the store in use.
  testsupport::FaultyStore& store = *owned;
  PlayerPrefs::Use(std::move(owned));
  PlayerPrefs::SetInt("Coins", 50);
  BuildRace();
  // Armed after the 50 coins are stored and the race is built, so that the refusal falls on the
  // win's own writes.
  store.FailRow(GetParam());
  race->levelComplete();
  const bool won = PlayerPrefs::GetInt("NormalDesert3") == 1;
  // A refusal of row 1 or 2 undoes the whole win and leaves 50 coins. By row 3 the reward and
  // unlock are already saved, giving 50 + 900 = 950.
  EXPECT_EQ(won, GetParam() > 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), won ? 950 : 50);
}

INSTANTIATE_TEST_SUITE_P(Rows, WinWrites, testing::Values(1, 2, 3));

// Quitting, a scene change or the app going to the background in the 9.5 s between the line and
// the win screen still pays the win and unlocks the level, once.
struct EarlyExit {
  const char* name;
  // A plain function pointer, so the lambdas in the table below cannot capture; they get the
  // engine and the race as arguments.
  void (*leave)(engine::Engine& engine, play& race);
};

// GoogleTest finds this overload by argument lookup and prints the exit's name in place of the
// struct's raw bytes.
void PrintTo(const EarlyExit& exit, std::ostream* out) { *out << exit.name; }

class WinLeftEarly : public FlowFixture, public testing::WithParamInterface<EarlyExit> {
 protected:
  WinLeftEarly() : FlowFixture(3) {}

  // Leaves the race 2 s into the 9.5 s wait, won but unpaid. A failed ASSERT in here returns from
  // this helper alone, and the calling test carries on.
  void WinThenWait() {
    PlayerPrefs::SetInt("Coins", 50);
    LoadRaceScene();
    OpenGates();
    Finish(bike());
    ASSERT_TRUE(GameManager::Instance().level_completed);
    engine.RunFor(2);
    ASSERT_EQ(PlayerPrefs::GetInt("Coins"), 50) << "nothing paid before the win screen";
  }
};

TEST_P(WinLeftEarly, PaysTheWinAndItsUnlockOnce) {
  WinThenWait();
  GetParam().leave(engine, *race);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 950);
  EXPECT_EQ(PlayerPrefs::GetInt("NormalDesert3"), 1);
  // 2 + 9 s is past the 9.5 s wait. In the background case the race is still alive, so its win
  // screen comes due here and must not pay a second time.
  engine.RunFor(9);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 950) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(
    Exits, WinLeftEarly,
    testing::Values(
        // Quitting ends the engine, which destroys every object as this does.
        EarlyExit{"Quit", [](engine::Engine&, play& race) { engine::Destroy(race.gameObject()); }},
        EarlyExit{"SceneChange", [](engine::Engine& engine, play&) { engine.LoadSceneNow("0_MainMenu"); }},
        // A phone may end an app in the background without a word.
        EarlyExit{"Background", [](engine::Engine& engine, play&) { engine.NotifyApplicationPause(true); }}),
    [](const testing::TestParamInfo<EarlyExit>& info) { return std::string(info.param.name); });

// TEST_F runs this once without a parameter, so GetParam must not be used in it.
TEST_F(WinLeftEarly, ARefusedPaymentIsOwedUntilTheRaceGoes) {
  auto owned = std::make_unique<testsupport::FaultyStore>();
  testsupport::FaultyStore& store = *owned;
  PlayerPrefs::Use(std::move(owned));
  WinThenWait();
  // Comes after the win has been set up, so the starting 50 coins are stored and the payment
  // attempted on going to the background is refused.
  store.FailEveryWrite();
  engine.NotifyApplicationPause(true);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 50);
  // Lets writes through again; the debt is then settled when the race object is destroyed.
  store.FailRow(0);
  engine.NotifyApplicationPause(false);
  engine::Destroy(race->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 950);
  EXPECT_EQ(PlayerPrefs::GetInt("NormalDesert3"), 1);
}

TEST_F(WinLeftEarly, ALossOrARaceNotYetStartedPaysNothing) {
  PlayerPrefs::SetInt("Coins", 50);
  LoadRaceScene();
  OpenGates();
  // Three riders cross the line before the player, which makes the player's own finish a loss.
  for (int i = 0; i < 3; ++i) Finish(rider(i));
  Finish(bike());
  ASSERT_TRUE(GameManager::Instance().game_over);
  engine.NotifyApplicationPause(true);
  engine.LoadSceneNow("0_MainMenu");
  // A win left set by an earlier race belongs to no race built after it.
  GameManager::Instance().level_completed = true;
  engine.Build([this] { Build(); });
  engine::Destroy(race->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 50);
  EXPECT_EQ(PlayerPrefs::GetInt("NormalDesert3"), 0);
}

TEST(RewardTable, NothingBelowLevelOne) {
  EXPECT_EQ(play::Reward(0), 0);
  EXPECT_EQ(play::Reward(-3), 0);
  EXPECT_EQ(play::Reward(11), 1100);
}

class EndScreens : public FlowFixture {
 protected:
  EndScreens() : FlowFixture(3) {}
};

TEST_F(EndScreens, TheLossScreenSlidesInAfterItsDelayAndAsksForAnInterstitial) {
  BuildRace();
  race->GameOver();
  EXPECT_TRUE(GameManager::Instance().game_over);
  EXPECT_TRUE(bike().GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_TRUE(Hud("game_over_screen_1")->activeSelf());
  // At 0.15 s the 0.2 s delay is still running, so the screen sits at its parked height of 15. By
  // 0.45 s it has arrived at 0.
  engine.RunFor(0.15);
  EXPECT_FLOAT_EQ(Hud("game_over_screen_1")->transform().localPosition().y, 15) << "0.2 s delay";
  engine.RunFor(0.3);
  EXPECT_FLOAT_EQ(Hud("game_over_screen_1")->transform().localPosition().y, 0);
  EXPECT_TRUE(AudioListener::pause()) << "its arrival pauses the listener";
  EXPECT_FALSE(Hud("EndButtons")->activeSelf());
  engine.RunFor(2.8);
  EXPECT_TRUE(Hud("EndButtons")->activeSelf());
}

TEST_F(EndScreens, WinsAndLossesAreReportedWithTheLevel) {
  // The recorder is in place before the SDK is initialised and before the reporting component
  // exists, so the events of both outcomes end up in it.
  auto& analytics = engine::RecordingAnalytics::Install(engine);
  engine.Service<engine::Analytics>().Initialize("app", "key");
  engine.RunFrame();
  GameObject::Create("Analytics").AddComponent<ByteBrewAnalytics>();
  BuildRace();
  race->levelComplete();
  race->GameOver();
  std::vector<engine::ProgressionEvent> reported;
  for (const auto& event : analytics.events()) {
    // Other kinds of event may be recorded as well; get_if returns null for them, and the count
    // below covers progression events alone.
    if (const auto* p = std::get_if<engine::ProgressionEvent>(&event)) reported.push_back(*p);
  }
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].status, engine::ProgressionStatus::Completed);
  EXPECT_EQ(reported[0].stage, "3");
  EXPECT_EQ(reported[1].status, engine::ProgressionStatus::Failed);
  EXPECT_EQ(reported[1].stage, "3");
}

TEST_F(EndScreens, ResumingWithinAPausesFirstThirdOfASecondEndsWithTheListenerOn) {
  BuildRace();
  race->StartAI();
  auto& hud = *play::HudCamera()->GetComponent<tk2dcam>();
  hud.pause_game();
  EXPECT_TRUE(GameManager::Instance().pause);
  // Times from the pause: resume at 0.1 s, the pause's late listener pause at 0.3 s, first check
  // at 0.35 s, second at 1.15 s. The resume's own switch, 1 s after it, falls at 1.1 s and so
  // comes last.
  engine.RunFor(0.1);
  race->resume_game();
  EXPECT_FALSE(GameManager::Instance().pause);
  EXPECT_FALSE(GameSettings::GamePaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(bike().GetComponent<engine::Rigidbody>()->isKinematic());
  engine.RunFor(0.25);
  EXPECT_TRUE(AudioListener::pause()) << "the pause's own listener pause still came, at 0.3 s";
  EXPECT_FALSE(Hud("pause_screen")->activeSelf());
  EXPECT_TRUE(race->bikeUI->activeSelf()) << "the controls are back";
  engine.RunFor(0.8);
  EXPECT_FALSE(AudioListener::pause()) << "1 s after the resume";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(EndScreens, TheTaskScreenGivesTheLevelItsTime) {
  BuildRace();
  // The array counts from 0, so entry 2 belongs to level 3.
  race->levels_hurdles[2] = GameObject::Create("Hurdles3");
  GameObject& camera = GameObject::Create("Camera", &race->levels_hurdles[2]->transform());
  race->ShowTaskScreen();
  EXPECT_FALSE(camera.activeSelf());
  engine.RunFor(0.25);
  EXPECT_FLOAT_EQ(Hud("level_task_screen")->transform().localPosition().y, 0);
  race->start_level();
  EXPECT_TRUE(race->levelStarted);
  EXPECT_FLOAT_EQ(play::HudCamera()->GetComponent<tk2dcam>()->count, 160);
  engine.RunFor(0.55);
  EXPECT_FLOAT_EQ(Hud("level_task_screen")->transform().localPosition().y, 15);
  EXPECT_TRUE(race->bikeUI->activeSelf()) << "its slide-out ends in the controls";
}

class Exits : public FlowFixture {
 protected:
  explicit Exits(int level = 3) : FlowFixture(level) {}

  // Read afresh at each call, because loading the scene again replaces the race and a kept pointer
  // would dangle.
  play* Current() { return play::playScript.get(); }
  // Wins level after level; closes each prompt with "No thanks". Returns the wins that opened it.
  std::vector<int> WinsThatPrompt(int wins) {
    std::vector<int> prompted;
    for (int win = 1; win <= wins; ++win) {
      Current()->levelComplete();
      // Gives the prompt time to slide in to 0. NoThanks then has to park it at 10 within the
      // call, as no frame runs between the two checks.
      engine.RunFor(0.5);
      if (GameManager::Instance().pressed) {
        prompted.push_back(win);
        EXPECT_FLOAT_EQ(Hud("RateUsScreen")->transform().localPosition().y, 0);
        Current()->NoThanks();
        EXPECT_FLOAT_EQ(Hud("RateUsScreen")->transform().localPosition().y, 10);
      }
    }
    return prompted;
  }
};

TEST_F(Exits, TheRatePromptOpensAtEveryThirdWinUntilThePlayerRates) {
  BuildRace();
  EXPECT_EQ(WinsThatPrompt(9), (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(WinsThatPrompt(2), (std::vector<int>{}));
  // The twelfth win in all, 9 + 2 + 1, so the prompt is due again; the flag is set within
  // levelComplete, before a frame has run.
  Current()->levelComplete();
  ASSERT_TRUE(GameManager::Instance().pressed);
  Current()->RateUs();
  EXPECT_EQ(PlayerPrefs::GetInt("rateUs"), 1);
  EXPECT_FALSE(GameManager::Instance().pressed);
  EXPECT_FLOAT_EQ(Hud("RateUsScreen")->transform().localPosition().y, 10) << "parked at once, slide-in or not";
  engine.RunFor(0.5);
  EXPECT_FLOAT_EQ(Hud("RateUsScreen")->transform().localPosition().y, 10);
  // Six more wins would include two further thirds, so an empty list shows that rating has ended
  // the prompts.
  EXPECT_EQ(WinsThatPrompt(6), (std::vector<int>{}));
}

TEST_F(Exits, WhileThePromptIsOpenTheExitsDoNothing) {
  LoadRaceScene();
  // Makes the coming win the third one, which opens the prompt.
  GameManager::Instance().rateUsCount = 2;
  Current()->levelComplete();
  ASSERT_TRUE(GameManager::Instance().pressed);
  // A Ref tests false once its object is destroyed, so it tells a reloaded scene from one that was
  // left alone.
  const engine::Ref<play> before = play::playScript;
  before->replay_game();
  before->next_level();
  before->goto_menu();
  // Longer than the second the menu exit waits, so an exit that had been accepted would have
  // changed the scene by now.
  engine.RunFor(1.5);
  ASSERT_TRUE(before) << "the scene was not loaded again";
  EXPECT_EQ(GameSettings::levelIndex, 3);
  EXPECT_FALSE(before->pressing);
  Current()->NoThanks();
  Current()->replay_game();
  engine.RunFrame();
  ASSERT_NE(Current(), nullptr);
  EXPECT_FALSE(before) << "replayed";
  EXPECT_EQ(SceneManager::GetActiveScene().name, "5_GamplayDesert");
  EXPECT_EQ(Current()->level, 3);
}

TEST_F(Exits, TheMenuExitWaitsASecondAndIgnoresFurtherPresses) {
  LoadRaceScene();
  Current()->GameOver();
  Current()->goto_menu();
  EXPECT_TRUE(Current()->pressing);
  EXPECT_TRUE(HudShown("Loading"));
  // Both calls come while the menu exit is pending; neither may replace it or call it off.
  Current()->replay_game();
  Current()->resume_game();
  engine.RunFor(0.9);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "5_GamplayDesert");
  engine.RunFor(0.2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "0_MainMenu");
}

class FromLevelNine : public Exits {
 protected:
  FromLevelNine() : Exits(9) {}
};

TEST_F(FromLevelNine, NextLevelStartsLevelTenInTheSameScene) {
  LoadRaceScene();
  Current()->levelComplete();
  Current()->next_level();
  // Gives the scene load and the new race time to take effect; the race read through Current()
  // afterwards is a different object.
  engine.RunFrames(2);
  EXPECT_EQ(GameSettings::levelIndex, 10);
  EXPECT_EQ(PlayerPrefs::GetInt("levelConditions"), 10);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "5_GamplayDesert");
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->level, 10);
  EXPECT_EQ(Current()->totalLaps, 2);

  // Level 10 is the last: its next level is the menu.
  Current()->levelComplete();
  Current()->next_level();
  engine.RunFrame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "0_MainMenu");
  EXPECT_EQ(GameSettings::levelIndex, 10);
}

}  // namespace
}  // namespace race_test
