#pragma once
// The main menu ("0_MainMenu"): play and garage, the rate button, and the settings, privacy
// and exit pop-ups. The device back key only opens the exit pop-up, at most once every 2 s.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

enum class MenuState {
  MainPage = 0,
  ExitPopup = 1,
  SettingsPopup = 2,
  PrivacyPopup = 3,
  ModeSelection = 4,
  EnviornmentSelection = 5,
  BikeCharacterSelection = 6,
};

class MainManuController : public engine::Behaviour {
 public:
  // Outlives the scene: other screens may set it. Defined beside its reset (core/statics.h).
  static MenuState stateOfMenu;

  // --- set by the scene ---
  engine::Ref<engine::AudioSource> click;
  engine::Ref<engine::GameObject> privacyPopup;
  engine::Ref<engine::GameObject> settingsPopup;
  engine::Ref<engine::GameObject> exitPopup;
  engine::Ref<engine::GameObject> AdIcons;  // the cross-promotion icon container
  std::string privacyPolicyUrl;             // http(s) only; Device::OpenURL refuses anything else
  // Scene time (seconds) before which the back key is ignored.
  float escapePoint = 0;

  // Analytics, then "1_ModeSelection".
  void PlayButton();
  // "4_BikeSelection".
  void Gerage();
  // The store page of the game, and its analytics event.
  void RateUsButton();
  // Opens the privacy pop-up (hiding the icons) unless it is open already.
  void PrivacyPolicyButton();
  // Saves 1 under "AcceptPolicy" and "ConsentSet", closes the privacy pop-up, shows the icons.
  void AcceptPolicyButton();
  // Opens privacyPolicyUrl in the browser.
  void VisitWebsiteButton();
  void SettingsButton();
  // Nonzero quits the game; zero closes the exit pop-up.
  void ExitPopUpButton(int x);
  // Main page: opens the exit pop-up. Exit or settings pop-up: closes it. Otherwise nothing.
  void BackButton();
  // Shows the banner (no click).
  void LoadBanner();
  // Shows or hides the icon container GameManager holds (no click).
  void AdiconStatus(bool status);

  // Banner on, medium rectangle off, the icons shown, "AcceptPolicy" saved, the screen kept
  // awake; the state is MainPage. The privacy pop-up is not opened here.
  void Start() override;
  void Update() override;

  ENGINE_METHODS(MainManuController, engine::Behaviour, ENGINE_METHOD(PlayButton), ENGINE_METHOD(Gerage),
                 ENGINE_METHOD(RateUsButton), ENGINE_METHOD(PrivacyPolicyButton), ENGINE_METHOD(AcceptPolicyButton),
                 ENGINE_METHOD(VisitWebsiteButton), ENGINE_METHOD(SettingsButton), ENGINE_METHOD(ExitPopUpButton),
                 ENGINE_METHOD(BackButton), ENGINE_METHOD(LoadBanner), ENGINE_METHOD(AdiconStatus))

 private:
  void Click();
};
