/*
 * Drives an animated menu whose parts are found by object name and moved with tweens. Two flags
 * guard it: btnPress while the exit dialog is up and privacyOn while the privacy panel is. Opening
 * either also disables the menu buttons, and closing it enables them again. Hiding the dialog
 * takes two stages, since btnNo starts the slide and the tween's completion calls FalsePopUp to
 * deactivate it.
 */
#include "menus/main_menu_effects.h"

#include "ads/app_lovin_ads_network.h"
#include "core/saved_keys.h"
#include "core/scene_names.h"
#include "levels/screen_objects.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/net/url.h"
#include "platform/store/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite_button.h"

using namespace engine;
using screen_objects::SetActive;

namespace {

// Scene object names that SetMenuButtons looks up; a button missing from this list stays active
// behind a dialog.
constexpr const char* kMenuButtons[] = {"Play", "Policy", "RateUs"};
// Local y positions of the exit dialog: 0 on screen, -15 when put away.
constexpr float kDialogShown = 0;
constexpr float kDialogGone = -15;

AppLovinAdsNetwork* Ads() { return AppLovinAdsNetwork::instance.get(); }

// A tween of the object of that name, in local coordinates, if it is there.
void TweenNamed(void (*tween)(GameObject&, const TweenArgs&), const char* name, TweenArgs args) {
  // The arguments are taken by value, so adding the local flag leaves the caller's set alone.
  if (GameObject* object = GameObject::Find(name)) tween(*object, args.Set("islocal", true));
}

}  // namespace

void MainMenuEffects::Start() {
  Time::SetTimeScale(1);
  if (GameObject* music = GameObject::Find("BgSound")) {
    if (auto* source = music->GetComponent<AudioSource>()) source->SetVolume(1);
  }
  // Shared timing for the slides; each tween copies it before adding its own target, so no target
  // leaks into the next.
  const TweenArgs slide = TweenArgs::Hash("time", 1.5f, "easetype", "easeOutElastic");
  TweenNamed(Tween::MoveTo, "Play", TweenArgs(slide).Set("x", 2.42f));
  TweenNamed(Tween::MoveTo, "Logo", TweenArgs(slide).Set("x", -1.8f).Set("y", 0.55f));
  TweenNamed(Tween::RotateTo, "Logo", TweenArgs::Hash("z", 5.0f, "time", 1.0f, "easetype", "linear"));
  TweenNamed(Tween::MoveTo, "Policy", TweenArgs(slide).Set("x", -2.42f));
  TweenNamed(Tween::MoveTo, "RateUs", TweenArgs(slide).Set("x", -2.42f));
  AudioListener::SetPause(false);
  btnPress = false;
  PlayerPrefs::SetInt(keys::kAcceptPolicy, 1);
  PlayerPrefs::SetInt(keys::kConsent, 1);
  if (AppLovinAdsNetwork* ads = Ads()) ads->InitializeAds();
}

void MainMenuEffects::Update() {
  Device::SetOrientation(ScreenOrientation::LandscapeLeft);
  // The key reads as held for many frames; btnPress, set by OpenDialog, stops the slide from
  // restarting on each of them.
  if (back_.Held() && !btnPress && !privacyOn) OpenDialog(0.2f);
}

GameObject* MainMenuEffects::Dialog() const {
  Transform* dialog = transform().Find("Dialog");
  return dialog ? &dialog->gameObject() : nullptr;
}

void MainMenuEffects::OpenDialog(float seconds) {
  if (GameObject* dialog = Dialog()) {
    // Made active before the tween starts, as FalsePopUp leaves it inactive after each closing.
    dialog->SetActive(true);
    Tween::MoveTo(*dialog, TweenArgs::Hash("y", kDialogShown, "time", seconds, "easetype", "linear", "islocal", true));
  }
  // Done even when no dialog is found, so the menu is locked either way until btnNo.
  SetMenuButtons(false);
  btnPress = true;
}

void MainMenuEffects::SetMenuButtons(bool enabled) {
  for (const char* name : kMenuButtons) {
    GameObject* object = GameObject::Find(name);
    if (!object) continue;
    if (auto* button = object->GetComponent<SpriteButton>()) button->SetEnabled(enabled);
  }
  // Play's tween is held as well as its button. If a dialog opens 0.5 s into the 1.5 s entrance
  // slide, Play stops there and does the remaining second once the menu is enabled again.
  if (GameObject* play = GameObject::Find("Play")) {
    if (enabled) {
      Tween::Resume(*play);
    } else {
      Tween::Pause(*play);
    }
  }
}

void MainMenuEffects::Exit() { OpenDialog(0.5f); }

void MainMenuEffects::btnNo() {
  Time::SetTimeScale(1);
  btnPress = false;
  if (GameObject* dialog = Dialog()) {
    // The tween runs on the dialog but FalsePopUp belongs to this object, so the completion target
    // must be named. Deactivating the dialog here instead would hide it before its half-second
    // slide.
    Tween::MoveTo(*dialog, TweenArgs::Hash("y", kDialogGone, "time", 0.5f, "easetype", "linear", "islocal", true,
                                           "oncomplete", "FalsePopUp", "oncompletetarget", &gameObject()));
  }
  SetMenuButtons(true);
}

void MainMenuEffects::btnYes() { Device::Quit(); }

// Called by name from btnNo's tween, so the name must match the string there.
void MainMenuEffects::FalsePopUp() {
  if (GameObject* dialog = Dialog()) dialog->SetActive(false);
}

// The flag and the button lock take effect at once, while the panel still needs a second to grow
// to full height.
void MainMenuEffects::PrivacyPolicy() {
  if (btnPress || privacyOn) return;
  TweenNamed(Tween::ScaleTo, "Privacy", TweenArgs::Hash("y", 1.0f, "time", 1.0f, "easetype", "linear"));
  privacyOn = true;
  SetMenuButtons(false);
}

void MainMenuEffects::Accept() {
  TweenNamed(Tween::ScaleTo, "Privacy", TweenArgs::Hash("y", 0.0f, "time", 0.35f, "easetype", "linear"));
  PlayerPrefs::SetInt(keys::kPrivacy, 1);
  privacyOn = false;
  SetMenuButtons(true);
}

void MainMenuEffects::VisitWebsite() { Device::OpenURL(privacyPolicyUrl); }

void MainMenuEffects::btnPlay() {
  if (btnPress || privacyOn) return;
  SceneManager::LoadScene(scene_names::kBikeShop);
}

void MainMenuEffects::btnFun() {
  if (btnPress) return;
  // The id is encoded so that characters such as & or a space stay inside its value and do not
  // split the query.
  Device::OpenURL(developerPageUrl + "?id=" + UrlEncode(developerId) + "&hl=en");
}

void MainMenuEffects::btnRateUs() {
  if (btnPress) return;
  // Recorded before the ads instance is checked, so the value is saved even without one.
  PlayerPrefs::SetInt(keys::kRateUs, 1);
  if (AppLovinAdsNetwork* ads = Ads()) ads->RateUs();
}

void MainMenuEffects::CloseConsent() {
  SetActive(canvas, false);
  PlayerPrefs::SetInt(keys::kConsent, 1);
  // Cleared along with enabling the buttons, because btnPlay and PrivacyPolicy test the flag
  // themselves and would ignore a press while it is set.
  privacyOn = false;
  SetMenuButtons(true);
  PlayerPrefs::SetInt(keys::kConsentSet, 1);
  if (AppLovinAdsNetwork* ads = Ads()) ads->InitializeAds();
}

void MainMenuEffects::BtnNothanks() { CloseConsent(); }

void MainMenuEffects::BtnAgree() { CloseConsent(); }

void MainMenuEffects::LoadBanner() {
  if (AppLovinAdsNetwork* ads = Ads()) ads->ShowBanner();
}
