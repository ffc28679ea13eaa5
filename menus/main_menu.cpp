/*
 * Runs a menu in which isPress acts as a lock for the dialogs. Opening the exit dialog or the
 * policy pop-up sets it, and the buttons that close them clear it. Start may set it at once, when
 * the saved policy value is not 1, and schedules the banner by method name.
 */
#include "menus/main_menu.h"

#include "ads/app_lovin_ads_network.h"
#include "core/saved_keys.h"
#include "core/scene_names.h"
#include "levels/screen_objects.h"
#include "platform/audio/audio_listener.h"
#include "platform/device/device.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/store/player_prefs.h"

using namespace engine;
using screen_objects::SetActive;

namespace {

constexpr float kBannerDelaySeconds = 0.7f;

}  // namespace

void MainMenu::Start() {
  Time::SetTimeScale(1);
  AudioListener::SetPause(false);
  isPress = false;
  if (GameObject* music = GameObject::Find("AudioSource")) {
    if (auto* source = music->GetComponent<AudioSource>()) source->SetVolume(1);
  }
  // Comes after isPress is cleared, so that an automatically opened pop-up holds the lock from the
  // first frame.
  if (PlayerPrefs::GetInt(keys::kPolicy) != 1) {
    isPress = true;
    SetActive(policy, true);
  }
  // The string must match the method's registered name; renaming LoadBanner means changing it here
  // too.
  Invoke("LoadBanner", kBannerDelaySeconds);
}

void MainMenu::Update() {
  Device::SetOrientation(ScreenOrientation::LandscapeLeft);
  // Held stays true on frame after frame; isPress makes BtnExit act on the first and ignore the
  // rest.
  if (back_.Held()) BtnExit();
}

void MainMenu::Click() {
  if (click) click->Play();
}

void MainMenu::BtnExit() {
  if (isPress) return;
  isPress = true;
  SetActive(dailog, true);
}

void MainMenu::BtnNo() {
  Click();
  isPress = false;
  SetActive(dailog, false);
}

void MainMenu::BtnYes() {
  Click();
  Device::Quit();
}

void MainMenu::BtnPlay() {
  Click();
  SceneManager::LoadScene(scene_names::kBikeShop);
}

void MainMenu::BtnPrivacyPolicy() {
  if (isPress) return;
  Click();
  isPress = true;
  SetActive(policy, true);
}

void MainMenu::BtnAccept() {
  Click();
  isPress = false;
  PlayerPrefs::SetInt(keys::kPolicy, 1);
  SetActive(policy, false);
}

// The saved value is untouched: a player who never accepted sees the pop-up again at the next
// start, while an earlier acceptance stands.
void MainMenu::BtnDecline() {
  Click();
  isPress = false;
  SetActive(policy, false);
}

void MainMenu::BtnSiteLink() {
  Click();
  Device::OpenURL(privacyPolicyUrl);
}

void MainMenu::BtnRateUs() {
  Click();
  // Saved whether or not there is an ads instance to open the rating page.
  PlayerPrefs::SetInt(keys::kRate, 1);
  if (AppLovinAdsNetwork* ads = AppLovinAdsNetwork::instance.get()) ads->RateUs();
}

void MainMenu::LoadBanner() {
  if (AppLovinAdsNetwork* ads = AppLovinAdsNetwork::instance.get()) ads->ShowBanner();
}
