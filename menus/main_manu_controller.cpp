/*
 * Drives the main menu: buttons load scenes or open pop-ups, and stateOfMenu records which page or
 * pop-up is current. That state decides what BackButton does and whether the device back key is
 * heard at all. It is static and outlives the scene, so Start puts it back to the main page. The
 * ads and analytics objects are optional, and calls to them are skipped when there is none.
 */
#include "menus/main_manu_controller.h"

#include "ads/app_lovin_ads_network.h"
#include "analytics/byte_brew_analytics.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "core/scene_names.h"
#include "core/statics.h"
#include "platform/audio/audio_listener.h"
#include "platform/device/device.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/store/player_prefs.h"

MenuState MainManuController::stateOfMenu = MenuState::MainPage;

namespace {
// The constant exists for its initializer, which registers the reset during static initialization;
// its value is not read.
[[maybe_unused]] const bool kReset = statics::RegisterReset([] { MainManuController::stateOfMenu = MenuState::MainPage; });
}  // namespace

using namespace engine;

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* target = object.get()) target->SetActive(active);
}

// Null when no ads object exists, so callers test the result before using it.
AppLovinAdsNetwork* Ads() { return AppLovinAdsNetwork::instance.get(); }

}  // namespace

void MainManuController::Start() {
  if (AppLovinAdsNetwork* ads = Ads()) {
    ads->HideMREC();
    ads->ShowBanner();
  }
  GameManager& manager = GameManager::Instance();
  // A container the manager already holds is kept, so AdiconStatus may act on a different object
  // from this menu's own AdIcons.
  if (!manager.AdIcons) manager.AdIcons = AdIcons;
  PlayerPrefs::SetInt(keys::kAcceptPolicy, 1);
  SetActive(AdIcons, true);
  AudioListener::SetPause(false);
  Device::SetSleepTimeout(Device::kNeverSleep);
  stateOfMenu = MenuState::MainPage;
}

void MainManuController::Update() {
  // The press, not the hold: a back press that left the mode screen must not open the pop-up here.
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  const float now = Time::timeSinceLevelLoad();
  // Heard on the main page alone, so the key opens the exit pop-up but does not close one. A press
  // taken at 5 s sets escapePoint to 7, and the next counts only after that. Presses that are
  // ignored do not extend the wait.
  if (escapePoint < now && stateOfMenu == MenuState::MainPage) {
    escapePoint = now + 2;
    BackButton();
  }
}

void MainManuController::Click() {
  // Both the sound setting and a present audio source are needed; otherwise the button works
  // silently.
  if (GameSettings::sound && click) click->Play();
}

void MainManuController::PlayButton() {
  Click();
  if (ByteBrewAnalytics* analytics = ByteBrewAnalytics::instance.get()) analytics->PlayBtnPress();
  SceneManager::LoadScene(scene_names::kModeSelection);
}

void MainManuController::Gerage() {
  Click();
  SceneManager::LoadScene(scene_names::kGarage);
}

void MainManuController::RateUsButton() {
  Click();
  if (AppLovinAdsNetwork* ads = Ads()) ads->RateUs();
  if (ByteBrewAnalytics* analytics = ByteBrewAnalytics::instance.get()) analytics->RateUs();
}

void MainManuController::PrivacyPolicyButton() {
  // Set even if the pop-up is already open or absent. From here on the device back key is ignored
  // until the state returns to MainPage, as AcceptPolicyButton makes it.
  stateOfMenu = MenuState::PrivacyPopup;
  Click();
  GameObject* popup = privacyPopup.get();
  if (popup && !popup->activeSelf()) {
    // The icons stay hidden until AcceptPolicyButton shows them again.
    SetActive(AdIcons, false);
    popup->SetActive(true);
  }
}

void MainManuController::AcceptPolicyButton() {
  PlayerPrefs::SetInt(keys::kAcceptPolicy, 1);
  PlayerPrefs::SetInt(keys::kConsentSet, 1);
  stateOfMenu = MenuState::MainPage;
  Click();
  SetActive(privacyPopup, false);
  SetActive(AdIcons, true);
}

void MainManuController::VisitWebsiteButton() {
  Click();
  Device::OpenURL(privacyPolicyUrl);
}

void MainManuController::SettingsButton() {
  stateOfMenu = MenuState::SettingsPopup;
  Click();
  SetActive(settingsPopup, true);
}

void MainManuController::ExitPopUpButton(int x) {
  Click();
  // When quitting, the state and the pop-up are left as they are.
  if (x != 0) {
    Device::Quit();
    return;
  }
  stateOfMenu = MenuState::MainPage;
  SetActive(exitPopup, false);
}

void MainManuController::BackButton() {
  Click();
  // Update calls this on the main page alone, so the closing cases serve other callers, such as a
  // button bound to this method.
  switch (stateOfMenu) {
    case MenuState::MainPage:
      stateOfMenu = MenuState::ExitPopup;
      SetActive(exitPopup, true);
      break;
    case MenuState::ExitPopup:
      SetActive(exitPopup, false);
      stateOfMenu = MenuState::MainPage;
      break;
    case MenuState::SettingsPopup:
      SetActive(settingsPopup, false);
      stateOfMenu = MenuState::MainPage;
      break;
    // The privacy pop-up lands here too: back leaves it open, and AcceptPolicyButton closes it.
    default:
      break;
  }
}

void MainManuController::LoadBanner() {
  if (AppLovinAdsNetwork* ads = Ads()) ads->ShowBanner();
}

void MainManuController::AdiconStatus(bool status) { SetActive(GameManager::Instance().AdIcons, status); }
