// A race under way opens its pause screen when the player leaves the window, and Escape taps the
// pause button there, or on the pause screen its resume button, or on an advertisement's card its
// close button, as the player would.
#include <gtest/gtest.h>

#include <memory>

#include "app/input_hookup.h"
#include "app/player_input.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/scene_names.h"
#include "core/statics.h"
#include "platform/ads_sdk/ad_mediation.h"
#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/ads_sdk/simulated_ad_screen.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/store/player_prefs.h"
#include "scenes/scene_registry.h"

namespace app {
namespace {

using engine::GameObject;
using engine::KeyCode;

class RacePauseKeys : public testing::Test {
 protected:
  RacePauseKeys() {
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
    scenes::RegisterAll(engine);
    UsePolledInput(engine, [input = input](std::vector<engine::InputEvent>& out) { input->Poll(out); });
    GameSettings::levelIndex = 1;
    engine.LoadSceneNow(scene_names::kNormalDesert);
    engine.RunFor(8.5);  // past the release and the pause button's 2 s
  }
  ~RacePauseKeys() override { engine::Device::Reset(); }

  void Press(KeyCode key) {
    input->Key(key, true);
    input->Key(key, false);
  }
  static bool PauseScreenShown() { return GameObject::Find("pause_screen") != nullptr; }

  engine::Engine engine;
  std::shared_ptr<PlayerInput> input = std::make_shared<PlayerInput>();
};

TEST_F(RacePauseKeys, LeavingTheWindowPausesTheRaceAndEscapeResumesAndPausesIt) {
  ASSERT_FALSE(PauseScreenShown());
  input->PauseRace();
  engine.RunFor(1.5);
  EXPECT_TRUE(GameManager::Instance().pause);
  EXPECT_TRUE(PauseScreenShown());
  EXPECT_EQ(engine.timeScale(), 0.0f) << "the race stands still behind its pause screen";

  input->PauseRace();  // leaving again changes nothing
  engine.RunFor(0.5);
  EXPECT_TRUE(PauseScreenShown());

  Press(KeyCode::Escape);
  engine.RunFor(1.0);
  EXPECT_FALSE(GameManager::Instance().pause);
  EXPECT_FALSE(PauseScreenShown());
  EXPECT_EQ(engine.timeScale(), 1.0f);

  Press(KeyCode::Escape);
  engine.RunFor(1.5);
  EXPECT_TRUE(GameManager::Instance().pause);
  EXPECT_TRUE(PauseScreenShown());
}

TEST_F(RacePauseKeys, OutsideARaceLeavingTheWindowDoesNothing) {
  engine.LoadSceneNow(scene_names::kMainMenu);
  engine.RunFor(1);
  input->PauseRace();
  Press(KeyCode::Escape);
  engine.RunFor(1);
  EXPECT_FALSE(GameManager::Instance().pause);
  EXPECT_EQ(engine.activeScene().name, scene_names::kMainMenu);
}

// Whether a key went down in the game in any frame since it was made.
class EscapeProbe : public engine::Behaviour {
 public:
  bool heard = false;
  void Update() override { heard |= engine::Input::GetKeyDown(KeyCode::Escape); }
};

TEST_F(RacePauseKeys, OverAnAdvertisementCardEscapeClosesItOnceItMayAndNothingElse) {
  engine::SimulatedAdSettings settings;
  ASSERT_EQ(engine::ApplyAdSettings("init=0,latency=0,countdown=5,autoclose=0", settings), "");
  engine::SimulatedAdNetwork& network = engine::SimulatedAdNetwork::Install(engine, std::move(settings));
  engine::SimulatedAdScreen::Install(engine);
  engine::AdMediation& ads = engine.Service<engine::AdMediation>();
  int hidden = 0;
  ads.Subscribe(engine::AdFormat::Interstitial, engine::AdNote::Hidden, [&](const engine::AdNotice&) { ++hidden; });
  ads.Initialize();
  engine.RunFrame();
  ads.LoadInterstitial("inter");
  engine.RunFrame();
  ads.ShowInterstitial("inter");
  engine.RunFor(1);
  const bool pausedByTheAd = PauseScreenShown();
  EscapeProbe& probe = GameObject::Create("probe").AddComponent<EscapeProbe>();

  Press(KeyCode::Escape);  // the card is up, its close button not yet: nothing under it hears the key
  engine.RunFor(1);
  EXPECT_TRUE(network.fullScreen());
  EXPECT_EQ(PauseScreenShown(), pausedByTheAd);

  engine.RunFor(3.5);
  Press(KeyCode::Escape);
  engine.RunFor(0.5);
  EXPECT_FALSE(network.fullScreen());
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(PauseScreenShown(), pausedByTheAd) << "the key closed the card only";
  EXPECT_FALSE(probe.heard) << "the game's own Escape (a menu's back key) heard it under the card";
}

}  // namespace
}  // namespace app
