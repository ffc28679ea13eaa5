#pragma once
// The older main menu ("menu"): play leads to the bike shop, plus privacy, rate and exit. Until
// the policy has been accepted ("Policy" 1) its pop-up opens at every start. While a dialog is
// open (isPress) the exit dialog and the privacy button are ignored; play, rate and the policy
// page are not. Every button plays the click, whatever the sound setting.
#include <string>

#include "menus/main_menu_back_key.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class MainMenu : public engine::Behaviour {
 public:
  // --- set by the scene ---
  engine::Ref<engine::GameObject> dailog;  // the exit dialog
  engine::Ref<engine::GameObject> policy;  // the privacy pop-up
  engine::Ref<engine::AudioSource> click;
  std::string privacyPolicyUrl;  // http(s) only; Device::OpenURL refuses anything else

  // --- state ---
  bool btnPress = false;   // held for the scene, not read
  bool privacyOn = false;  // idem
  bool isPress = false;    // a dialog is open

  void BtnPlay();
  void BtnPrivacyPolicy();
  // Opens the exit dialog unless a dialog is open (no click).
  void BtnExit();
  void BtnYes();
  void BtnNo();
  void BtnSiteLink();
  // Saves 1 under "Policy": the pop-up stays closed at later starts.
  void BtnAccept();
  // Closes the pop-up and saves nothing.
  void BtnDecline();
  void BtnRateUs();
  void LoadBanner();

  // Time scale 1, sound on, the music on "AudioSource" at full volume, the policy pop-up when
  // "Policy" is not 1, and the banner 0.7 s later.
  void Start() override;
  // Landscape-left; the back key, while held, opens the exit dialog.
  void Update() override;

  ENGINE_METHODS(MainMenu, engine::Behaviour, ENGINE_METHOD(BtnPlay), ENGINE_METHOD(BtnPrivacyPolicy),
                 ENGINE_METHOD(BtnExit), ENGINE_METHOD(BtnYes), ENGINE_METHOD(BtnNo), ENGINE_METHOD(BtnSiteLink),
                 ENGINE_METHOD(BtnAccept), ENGINE_METHOD(BtnDecline), ENGINE_METHOD(BtnRateUs),
                 ENGINE_METHOD(LoadBanner))

 private:
  void Click();
  MenuBackKey back_;
};
