// The run's first scene and the long-lived services: the boot scene makes them, and a run that
// starts in another scene gets the same ones first, so the saved switches rule every scene.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_loading_canvas.h"
#include "ads/app_lovin_ads_network.h"
#include "ads/internet_monitor.h"
#include "analytics/byte_brew_analytics.h"
#include "analytics/byte_brew_connection.h"
#include "core/bg_sound_controller.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "core/scene_names.h"
#include "core/statics.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/store/player_prefs.h"
#include "scenes/menus/test_menu_scene.h"
#include "scenes/scene_registry.h"

namespace {

using engine::PlayerPrefs;

const char* const kSwitchKeys[] = {keys::kMusic, keys::kSound, keys::kVibration};

class FirstSceneTest : public testing::Test {
 protected:
  FirstSceneTest() {
    PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
    GameSettings::levelIndex = 1;  // as the level screen leaves it for a race
    engine::Device::Reset();
    scenes::RegisterAll(engine);
    input = &engine::ScriptedInput::Install(engine);
  }
  ~FirstSceneTest() override {
    statics::ResetAll();
    PlayerPrefs::Use(nullptr);
  }

  static void Save(const std::map<std::string, int>& saved) {
    for (const auto& [key, value] : saved) PlayerPrefs::SetInt(key, value);
  }

  void Start(const char* scene) {
    scenes::LoadFirstScene(engine, scene);
    engine.RunFrames(2);
  }

  static bool MusicPlays() {
    BgSoundController* audio = BgSoundController::Instance();
    const engine::AudioSource* music = audio ? audio->GetComponent<engine::AudioSource>() : nullptr;
    return music && music->isPlaying();
  }

  // Which button of a settings row shows: "on" (the one that turns it off), "off", or "neither".
  static std::string Row(const std::string& name) {
    engine::GameObject* popup = engine::GameObject::Find("SettingsPopup");
    if (!popup) return "no pop-up";
    engine::Transform* turnOn = popup->transform().Find(name + "/ButtonOn");
    engine::Transform* turnOff = popup->transform().Find(name + "/ButtonOff");
    if (!turnOn || !turnOff) return "no row";
    const bool on = turnOff->gameObject().activeSelf(), off = turnOn->gameObject().activeSelf();
    return on == off ? "neither" : on ? "on" : "off";
  }

  engine::Engine engine;
  engine::ScriptedInput* input = nullptr;
};

// The boot scene, and scenes a --scene run may start in.
class EveryFirstScene : public FirstSceneTest, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Scenes, EveryFirstScene,
                         testing::Values(scene_names::kBoot, scene_names::kMainMenu, scene_names::kBikeShop,
                                         scene_names::kRageCity, scenes::kTestMenu));

TEST_P(EveryFirstScene, AFirstStartSavesEverySwitchOn) {
  Start(GetParam());
  for (const char* key : kSwitchKeys) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 1) << key;
  EXPECT_TRUE(GameSettings::music && GameSettings::sound && GameSettings::vibration);
  EXPECT_TRUE(MusicPlays());
}

TEST_P(EveryFirstScene, SavedSwitchesRuleFromTheFirstFrame) {
  Save({{keys::kMusic, 0}, {keys::kSound, 0}, {keys::kVibration, 0}});
  Start(GetParam());
  EXPECT_FALSE(GameSettings::music || GameSettings::sound || GameSettings::vibration);
  EXPECT_FALSE(MusicPlays());
  for (const char* key : kSwitchKeys) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
}

// What the boot scene leaves running: a run that starts elsewhere gets the same services, and
// its ad manager stays in that scene.
TEST_P(EveryFirstScene, TheServicesAreTheBootScenes) {
  const std::string scene = GetParam();
  Start(GetParam());
  EXPECT_TRUE(AppLovinAdsNetwork::instance);
  EXPECT_TRUE(ByteBrewConnection::instance);
  EXPECT_TRUE(ByteBrewAnalytics::instance);
  EXPECT_TRUE(AdLoadingCanvas::instance);
  EXPECT_EQ(engine.FindObjectsOfType<InternetMonitor>(true).size(), 1u);
  EXPECT_TRUE(BgSoundController::Instance());
  const bool boot = scene == scene_names::kBoot;
  EXPECT_EQ(engine::GameObject::Find("LoadingAdPannel") != nullptr, boot) << "elsewhere hidden, as a later scene finds it";

  engine.RunFor(8);
  EXPECT_EQ(engine.activeScene().name, boot ? scene_names::kMainMenu : scene);
  ASSERT_TRUE(AppLovinAdsNetwork::instance);
  EXPECT_TRUE(AppLovinAdsNetwork::instance->initialized);
  EXPECT_TRUE(ByteBrewConnection::instance && ByteBrewAnalytics::instance && BgSoundController::Instance());
}

TEST_F(FirstSceneTest, TheMainMenusSettingsPopUpShowsTheSavedSwitches) {
  Save({{keys::kMusic, 0}, {keys::kSound, 0}, {keys::kVibration, 1}});
  Start(scene_names::kBoot);
  engine.RunFor(6.5);
  ASSERT_EQ(engine.activeScene().name, scene_names::kMainMenu);
  ASSERT_TRUE(input->Tap("SettingsButton"));
  engine.RunFrames(2);
  EXPECT_EQ(Row("Music"), "off");
  EXPECT_EQ(Row("Sound"), "off");
  EXPECT_EQ(Row("Vibration"), "on");
  EXPECT_FALSE(MusicPlays());
}

}  // namespace
