/*
 * Turns game calls into one or two sends on the engine's analytics service. Awake settles which
 * copy is the shared instance, and Start asks for SDK initialisation and picks the label kept in
 * eventName. The level methods pass that label to the Progress helpers, or straight to a custom
 * event for restarts, so they need Start to have run. Button and ad methods use no stored state
 * and make a single SDK call.
 */
#include "analytics/byte_brew_analytics.h"

#include "analytics/byte_brew_settings.h"
#include "platform/analytics_sdk/analytics.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

using namespace engine;

namespace {

// Looked up on every call instead of kept, so an event goes to the engine that is current at that
// moment.
Analytics& Sdk() { return Engine::Current().Service<Analytics>(); }

const char* StatusText(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Started: return "Started";
    case ProgressionStatus::Completed: return "Completed";
    case ProgressionStatus::Failed: return "Failed";
  }
  return "";
}

// The two-call level report: progression first, then the custom event named by the label.
void Progress(const std::string& label, ProgressionStatus status, const std::string& levelNumber) {
  // The label fills the first text slot and the level the second: Completed with "Level" and "3"
  // sends (Completed, "Level", "3"), then custom event "Level" with Number 3 and Status Completed.
  Sdk().SendProgressionEvent(status, label, levelNumber);
  Sdk().SendCustomEvent(label, {{"Number", levelNumber}, {"Status", StatusText(status)}});
}

void Progress(const std::string& label, ProgressionStatus status, const std::string& modeName,
              const std::string& levelNumber) {
  // The mode takes the first slot and pushes the label to the second, unlike the overload above:
  // "Desert", "Level" and "3" go out as (Started, "Desert", "Level", "3").
  Sdk().SendProgressionEvent(status, modeName, label, levelNumber);
  Sdk().SendCustomEvent(label, {{"Mode", modeName}, {"Number", levelNumber}, {"Status", StatusText(status)}});
}

}  // namespace

void ByteBrewAnalytics::Awake() {
  DontDestroyOnLoad(gameObject());
  // A second copy stops here without touching instance, so callers keep reaching the first one.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void ByteBrewAnalytics::Start() {
  ByteBrewSettings::InitializeSdk();
  eventName = gameType == GameType::Game3D ? "Level" : "Scene";
}

void ByteBrewAnalytics::OnDestroy() {
  // A discarded copy is destroyed too; the comparison keeps it from clearing the survivor's
  // reference.
  if (instance.get() == this) instance = nullptr;
}

void ByteBrewAnalytics::PlayBtnPress() { Sdk().SendCustomEvent("PlayBtnPressed"); }
void ByteBrewAnalytics::RateUs() { Sdk().SendCustomEvent("RateUsBtnPressed"); }
void ByteBrewAnalytics::RateUs(const std::string& sceneName) { Sdk().SendCustomEvent(sceneName + "_RateUsBtnPressed"); }
void ByteBrewAnalytics::ApplicationQuit(const std::string& sceneName) { Sdk().SendCustomEvent(sceneName + "_GameQuit"); }
void ByteBrewAnalytics::ExtraCustomEvent(const std::string& name) { Sdk().SendCustomEvent(name); }

void ByteBrewAnalytics::LevelStarted(const std::string& levelNumber) {
  Progress(eventName, ProgressionStatus::Started, levelNumber);
}
void ByteBrewAnalytics::LevelStarted(const std::string& modeName, const std::string& levelNumber) {
  Progress(eventName, ProgressionStatus::Started, modeName, levelNumber);
}
void ByteBrewAnalytics::LevelCompleted(const std::string& levelNumber) {
  Progress(eventName, ProgressionStatus::Completed, levelNumber);
}
void ByteBrewAnalytics::LevelCompleted(const std::string& modeName, const std::string& levelNumber) {
  Progress(eventName, ProgressionStatus::Completed, modeName, levelNumber);
}
void ByteBrewAnalytics::LevelFailed(const std::string& levelNumber) {
  Progress(eventName, ProgressionStatus::Failed, levelNumber);
}
void ByteBrewAnalytics::LevelFailed(const std::string& modeName, const std::string& levelNumber) {
  Progress(eventName, ProgressionStatus::Failed, modeName, levelNumber);
}
void ByteBrewAnalytics::LevelRestarted(const std::string& levelNumber) {
  // StatusText has no word for a restart, so the text is written here and Progress is bypassed.
  Sdk().SendCustomEvent(eventName, {{"Number", levelNumber}, {"Status", "Restarted"}});
}
void ByteBrewAnalytics::LevelRestarted(const std::string& modeName, const std::string& levelNumber) {
  Sdk().SendCustomEvent(eventName, {{"Mode", modeName}, {"Number", levelNumber}, {"Status", "Restarted"}});
}

// App-open displays go out as plain custom events with the provider in the name, so they carry no
// location or id.
void ByteBrewAnalytics::AdmobOpenAppShown() { Sdk().SendCustomEvent("Admob_AppOpen_Displayed"); }
void ByteBrewAnalytics::ApplovinOpenAdShown() { Sdk().SendCustomEvent("Applovin_AppOpen_Displayed"); }

void ByteBrewAnalytics::AdmobIntersititalShown(const std::string& adLocation) {
  // "0" fills the id slot when the caller has none: location "Menu" is sent as (Interstitial,
  // "Menu", "0", "Admob").
  Sdk().SendAdEvent(AnalyticsAdType::Interstitial, adLocation, "0", "Admob");
}
void ByteBrewAnalytics::AdmobIntersititalShown(const std::string& adLocation, const std::string& unitId) {
  Sdk().SendAdEvent(AnalyticsAdType::Interstitial, adLocation, unitId, "Admob");
}
void ByteBrewAnalytics::OvantIntersititalShown(const std::string& adLocation) {
  Sdk().SendAdEvent(AnalyticsAdType::Interstitial, adLocation, "0", "Ovant");
}
void ByteBrewAnalytics::ApplovinIntersititalShown(const std::string& adLocation) {
  Sdk().SendAdEvent(AnalyticsAdType::Interstitial, adLocation, "0", "Applovin");
}
void ByteBrewAnalytics::AdmobRewardedShown(const std::string& adLocation) {
  Sdk().SendAdEvent(AnalyticsAdType::Reward, adLocation, "0", "Admob");
}
void ByteBrewAnalytics::AdmobRewardedShown(const std::string& adLocation, const std::string& type) {
  Sdk().SendAdEvent(AnalyticsAdType::Reward, adLocation, type, "Admob");
}
void ByteBrewAnalytics::OvantRewardedShown(const std::string& adLocation) {
  Sdk().SendAdEvent(AnalyticsAdType::Reward, adLocation, "0", "Ovant");
}
void ByteBrewAnalytics::ApplovinRewardedShown(const std::string& adLocation) {
  Sdk().SendAdEvent(AnalyticsAdType::Reward, adLocation, "0", "Applovin");
}

void ByteBrewAnalytics::IAPTrackingEvent() {
  Sdk().SendPurchaseEvent("Apple App Store", "USD", 5.99f, "currencyPack01", "Currencies");
}
