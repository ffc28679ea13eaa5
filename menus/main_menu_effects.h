#pragma once
// The older animated main menu ("menu_animated"): the logo and the 2D toolkit buttons "Play",
// "Policy" and "RateUs" slide in, the exit dialog (child "Dialog") slides up and away, and the
// privacy panel "Privacy" unrolls. While the dialog or a panel is open the three buttons take
// no pointer and the tweens on "Play" stand still. It plays no click.
#include <string>

#include "menus/main_menu_back_key.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class MainMenuEffects : public engine::Behaviour {
 public:
  // --- set by the scene ---
  engine::Ref<engine::GameObject> canvas;  // the consent canvas; nothing here opens it
  std::string privacyPolicyUrl;            // http(s) only; Device::OpenURL refuses anything else
  std::string developerPageUrl;            // the store's page of the maker's games, without a query
  std::string developerId;                 // the maker's account name there, sent as its id

  // --- state ---
  bool btnPress = false;   // the exit dialog is open
  bool privacyOn = false;  // the privacy panel or the consent canvas is open

  // Unrolls the privacy panel, unless the dialog or a panel is open.
  void PrivacyPolicy();
  // Rolls the panel up and saves 1 under "Privacy".
  void Accept();
  void VisitWebsite();
  // "1_BikeSelection", unless the dialog or a panel is open.
  void btnPlay();
  // The developer page (its id URL-encoded), unless the dialog is open.
  void btnFun();
  // Saves 1 under "rateUs" and opens the store page, unless the dialog is open.
  void btnRateUs();
  // Slides the exit dialog in.
  void Exit();
  void btnYes();
  // Slides the dialog away; FalsePopUp hides it when it is gone.
  void btnNo();
  void FalsePopUp();
  // Both close the consent canvas, save the consent and start the ad SDK.
  void BtnNothanks();
  void BtnAgree();
  void LoadBanner();

  // The slide-ins, full music volume, "AcceptPolicy" and "Consent" saved, the ad SDK started.
  void Start() override;
  // Landscape-left; the back key, while held, opens the exit dialog when nothing is open.
  void Update() override;

  ENGINE_METHODS(MainMenuEffects, engine::Behaviour, ENGINE_METHOD(PrivacyPolicy), ENGINE_METHOD(Accept),
                 ENGINE_METHOD(VisitWebsite), ENGINE_METHOD(btnPlay), ENGINE_METHOD(btnFun), ENGINE_METHOD(btnRateUs),
                 ENGINE_METHOD(Exit), ENGINE_METHOD(btnYes), ENGINE_METHOD(btnNo), ENGINE_METHOD(FalsePopUp),
                 ENGINE_METHOD(BtnNothanks), ENGINE_METHOD(BtnAgree), ENGINE_METHOD(LoadBanner))

 private:
  // Shows "Dialog" and slides it to the centre in seconds.
  void OpenDialog(float seconds);
  // Switches the three toolkit buttons off (on) and pauses (resumes) the tweens on "Play".
  void SetMenuButtons(bool enabled);
  void CloseConsent();
  engine::GameObject* Dialog() const;
  MenuBackKey back_;
};
