#pragma once
// The analytics reporter: turns game moments into analytics events, fire and forget. The
// first reporter survives scene loads; later copies destroy themselves. It asks the SDK to
// initialise when it starts (events sent before the SDK is ready are dropped by the SDK).
// No argument is checked: whatever text is given is sent.
#include <string>

#include "analytics/game_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class ByteBrewAnalytics : public engine::Behaviour {
 public:
  static inline engine::Ref<ByteBrewAnalytics> instance;

  // Set by the scene: chooses the progression label.
  GameType gameType = GameType::Game2D;
  // The progression label, "Scene" (Game2D) or "Level" (Game3D); empty until Start.
  std::string eventName;

  // Custom "PlayBtnPressed".
  void PlayBtnPress();
  // Custom "RateUsBtnPressed"; with a scene name, custom sceneName + "_RateUsBtnPressed".
  void RateUs();
  void RateUs(const std::string& sceneName);
  // Custom sceneName + "_GameQuit".
  void ApplicationQuit(const std::string& sceneName);
  // A custom event of that name.
  void ExtraCustomEvent(const std::string& eventName);

  // A progression event (started / completed / failed) for environment eventName and stage
  // levelNumber, then the custom event eventName with "Number" and "Status". With a mode name,
  // the progression event carries environment modeName, stage eventName and value levelNumber,
  // and the custom event also "Mode".
  void LevelStarted(const std::string& levelNumber);
  void LevelStarted(const std::string& modeName, const std::string& levelNumber);
  void LevelCompleted(const std::string& levelNumber);
  void LevelCompleted(const std::string& modeName, const std::string& levelNumber);
  void LevelFailed(const std::string& levelNumber);
  void LevelFailed(const std::string& modeName, const std::string& levelNumber);
  // Only the custom event, with "Status" "Restarted"; no progression event.
  void LevelRestarted(const std::string& levelNumber);
  void LevelRestarted(const std::string& modeName, const std::string& levelNumber);

  // Custom "Admob_AppOpen_Displayed" / "Applovin_AppOpen_Displayed".
  void AdmobOpenAppShown();
  void ApplovinOpenAdShown();
  // Advertisement events: (interstitial or reward, adLocation, advertisement id, provider);
  // the id is "0" unless given (for AdmobRewardedShown the second argument goes there).
  void AdmobIntersititalShown(const std::string& adLocation);
  void AdmobIntersititalShown(const std::string& adLocation, const std::string& unitId);
  void OvantIntersititalShown(const std::string& adLocation);
  void ApplovinIntersititalShown(const std::string& adLocation);
  void AdmobRewardedShown(const std::string& adLocation);
  void AdmobRewardedShown(const std::string& adLocation, const std::string& type);
  void OvantRewardedShown(const std::string& adLocation);
  void ApplovinRewardedShown(const std::string& adLocation);
  // A fixed sample purchase: ("Apple App Store", "USD", 5.99, "currencyPack01", "Currencies").
  void IAPTrackingEvent();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  ENGINE_METHODS(ByteBrewAnalytics, engine::Behaviour, ENGINE_METHOD(PlayBtnPress),
                 ::engine::MakeMethod<static_cast<void (Self::*)()>(&Self::RateUs)>("RateUs"),
                 ENGINE_METHOD(ApplicationQuit), ENGINE_METHOD(ExtraCustomEvent), ENGINE_METHOD(AdmobOpenAppShown),
                 ENGINE_METHOD(ApplovinOpenAdShown), ENGINE_METHOD(IAPTrackingEvent))
};
