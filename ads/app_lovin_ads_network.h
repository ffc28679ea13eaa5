#pragma once
// The game's one advertising manager and the only code that talks to the ad mediation SDK. It
// sits in the boot scene and survives every scene load (a later copy destroys itself). It
// initialises the SDK once the device is online (retrying every 5 s of real time while it is
// not), loads "0_MainMenu" 6 s of real time after it starts, and offers the placements:
// interstitial (with an optional advertisement-coming screen first), rewarded (with the
// caller's success and failure callbacks), app-open (on a return after a long enough absence),
// banner and medium rectangle (the last request for each is re-applied whenever a view loads).
// The remote switches of ByteBrewConnection gate every placement but the rewarded one; no
// holder counts as all switches off. Impressions go to ByteBrewAnalytics when it exists.
// Main thread only; the SDK's notifications arrive between frames.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ads/status.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class ByteBrewConnection;
namespace engine {
class AdMediation;
}

class AppLovinAdsNetwork : public engine::Behaviour {
 public:
  static inline engine::Ref<AppLovinAdsNetwork> instance;

  // --- set by the boot scene ---
  bool EnableTestDebugger = false;  // open the SDK's mediation debugger after asking it to initialise
  std::string PackageName;          // the game's application id, for RateUs
  bool useAdaptiveBanner = true;
  engine::AdViewPosition bannerPosition = engine::AdViewPosition::BottomCenter;
  std::string BannerUnitID = "YOUR_MAX_BANNER_AD_UNIT_ID";
  engine::AdViewPosition MRECPosition = engine::AdViewPosition::BottomCenter;
  std::string MRECUnitID = "YOUR_MAX_MREC_AD_UNIT_ID";
  std::string InterstitialUnitID = "YOUR_MAX_INTER_AD_UNIT_ID";
  std::string RewardedUnitID = "YOUR_MAX_REWARDED_AD_UNIT_ID";
  bool AORequiredOnAppPause = false;  // show an app-open advertisement when the app comes back
  float minPauseSecondsForAOA = 30;   // seconds of absence that earn one (exactly this many do)
  std::string AppOpenUnitID = "YOUR_MAX_APPOPEN_AD_UNIT_ID";
  bool showAdScreen = true;              // show adScreen and wait adDelayTime before an interstitial
  engine::Ref<engine::GameObject> adScreen;  // the advertisement-coming screen; may be absent
  float adDelayTime = 4;                 // real seconds between adScreen and the interstitial
  // Load "0_MainMenu" 6 real seconds after starting: how the game leaves its boot scene. Off for
  // a manager made for a run that starts in another scene.
  bool leaveBootScene = true;

  // --- state ---
  bool initialized = false;        // the SDK said it is ready; never cleared
  bool initializedCalled = false;  // an initialisation retry is pending
  Status bannerStatus = Status::Show;
  Status MRECStatus = Status::Hide;
  std::string interstitialAdLocation;  // label of the last interstitial request, for its impression event
  std::string rewardedAdLocation;      // label of the last labelled rewarded request
  bool bannerCallbacksRegistered = false;
  bool mrecCallbacksRegistered = false;
  bool interCallbacksRegistered = false;
  bool rewardedCallbacksRegistered = false;
  bool appOpenCallbacksRegistered = false;
  // From asking the SDK to show a full-screen advertisement until it is hidden or fails to
  // show: a return to the app meanwhile is not the player's.
  bool resumingFromAd = false;
  // When the app last went to the background, in the engine's real seconds (virtual ones
  // headless, so a scripted absence plays the same every run); none: never paused.
  std::optional<double> _pauseStartedRealtime;
  bool isShowingRewarded = false;
  bool rewardGranted = false;
  // The current rewarded request's callbacks. They must not outlive what they capture (capture
  // Refs): they may run scenes later, when the advertisement closes.
  std::function<void()> successAction;
  std::function<void()> failAction;

  // --- initialisation ---
  // Online: subscribes the ready handler (again on every call), asks the SDK to initialise and
  // opens the debugger when asked. Offline: schedules the 5 s retry. Nothing once initialized.
  void InitializeAds();
  // The retry: waits 5 real seconds and calls InitializeAds; at most one is pending.
  engine::Routine InitializeWithTimeDelay();
  // Subscribe the format's notifications once, then request one advertisement.
  void InitializeInterstitialAd();
  void InitializeRewardedAd();
  void InitializeAppOpenAd();
  // Make the view (again on every call) and subscribe its notifications once.
  void InitializeBannerAd();
  void InitializeMRecAd();

  // --- full-screen placements ---
  // Gate on: shows adScreen (when online), waits adDelayTime in real time, then shows a ready
  // interstitial or requests a load.
  void ShowInterstitial();
  // Keeps adLocation; gate on, online and one ready: as above; none ready: requests a load.
  void ShowInterstitial(const std::string& adLocation);
  engine::Routine ShowInterstitialAdAfterAdScreen();
  // Shows a ready rewarded advertisement, else requests a load; ignored while one is showing.
  void ShowRewardedAd();
  // The caller then sees exactly one of Success (the reward came), Fail (none ready, it failed
  // to show, or it closed before the reward), or nothing (one was already showing). With none
  // ready, Fail runs before this returns.
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail, const std::string& adLocation);
  // Gate on: shows a ready app-open advertisement, else requests a load.
  void ShowAppOpenAd();
  // Opens the store application's page of the game, or the store's web page when that fails.
  void RateUs();

  // --- banner and medium rectangle ---
  // Switch on: wanted and shown. Switch off: nothing, the wanted state stays.
  void ShowBanner();
  // Unwanted and hidden, whatever the switch.
  void HideBanner();
  void ShowMREC();
  void HideMREC();

  // --- SDK notification handlers (the notice's values are not used) ---
  void OnSdkInitialized();
  void OnInterstitialLoadedEvent(const engine::AdNotice& notice);
  void OnInterstitialLoadFailedEvent(const engine::AdNotice& notice);
  void OnInterstitialDisplayedEvent(const engine::AdNotice& notice);
  void OnInterstitialClickedEvent(const engine::AdNotice& notice);
  void OnInterstitialAdRevenuePaidEvent(const engine::AdNotice& notice);
  void OnInterstitialHiddenEvent(const engine::AdNotice& notice);
  void OnInterstitialAdFailedToDisplayEvent(const engine::AdNotice& notice);
  void OnRewardedAdLoadedEvent(const engine::AdNotice& notice);
  void OnRewardedAdLoadFailedEvent(const engine::AdNotice& notice);
  void OnRewardedAdDisplayedEvent(const engine::AdNotice& notice);
  void OnRewardedAdClickedEvent(const engine::AdNotice& notice);
  void OnRewardedAdRevenuePaidEvent(const engine::AdNotice& notice);
  void OnRewardedAdHiddenEvent(const engine::AdNotice& notice);
  void OnRewardedAdFailedToDisplayEvent(const engine::AdNotice& notice);
  void OnRewardedAdReceivedRewardEvent(const engine::AdNotice& notice);
  void OnAppOpenLoadedEvent(const engine::AdNotice& notice);
  void OnAppOpenLoadFailedEvent(const engine::AdNotice& notice);
  void OnAppOpenDisplayedEvent(const engine::AdNotice& notice);
  void OnAppOpenDismissedEvent(const engine::AdNotice& notice);
  void OnAppOpenAdRevenuePaidEvent(const engine::AdNotice& notice);
  void OnBannerAdLoadedEvent(const engine::AdNotice& notice);
  void OnBannerAdLoadFailedEvent(const engine::AdNotice& notice);
  void OnBannerAdClickedEvent(const engine::AdNotice& notice);
  void OnBannerAdRevenuePaidEvent(const engine::AdNotice& notice);
  void OnBannerAdExpandedEvent(const engine::AdNotice& notice);
  void OnBannerAdCollapsedEvent(const engine::AdNotice& notice);
  void OnMRecAdLoadedEvent(const engine::AdNotice& notice);
  void OnMRecAdLoadFailedEvent(const engine::AdNotice& notice);
  void OnMRecAdClickedEvent(const engine::AdNotice& notice);
  void OnMRecAdRevenuePaidEvent(const engine::AdNotice& notice);
  void OnMRecAdExpandedEvent(const engine::AdNotice& notice);
  void OnMRecAdCollapsedEvent(const engine::AdNotice& notice);

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // The host of the store's web page that RateUs falls back to.
  static constexpr const char* kStoreWebHost = "play.google.com";

  using Handler = void (AppLovinAdsNetwork::*)(const engine::AdNotice&);
  struct HandlerRow {
    engine::AdNote note;
    Handler handler;
  };
  // What sets the banner and the medium rectangle apart.
  struct ViewPlacement {
    Status AppLovinAdsNetwork::*status;
    std::string AppLovinAdsNetwork::*unitId;
    bool (ByteBrewConnection::*gate)() const;
    void (engine::AdMediation::*show)(const std::string& adUnitId);
    void (engine::AdMediation::*hide)(const std::string& adUnitId);
  };

  ENGINE_METHODS(AppLovinAdsNetwork, engine::Behaviour, ENGINE_METHOD(InitializeAds),
                 ::engine::MakeMethod<static_cast<void (Self::*)()>(&Self::ShowInterstitial)>("ShowInterstitial"),
                 ::engine::MakeMethod<static_cast<void (Self::*)()>(&Self::ShowRewardedAd)>("ShowRewardedAd"),
                 ENGINE_METHOD(ShowAppOpenAd), ENGINE_METHOD(RateUs), ENGINE_METHOD(ShowBanner),
                 ENGINE_METHOD(HideBanner), ENGINE_METHOD(ShowMREC), ENGINE_METHOD(HideMREC))

 private:
  engine::Routine LoadMainMenuAfterDelay();
  // Unless registered: subscribes every row for format, each handler reaching this manager
  // through a Ref, and sets registered.
  void SubscribeOnce(engine::AdFormat format, std::span<const HandlerRow> rows, bool& registered,
                     std::vector<engine::AdSubscription>& into);
  // The banner or the medium rectangle: Show consults its switch, Hide never does.
  void ShowView(const ViewPlacement& view);
  void HideView(const ViewPlacement& view);
  void ApplyWantedState(const ViewPlacement& view);
  void HideAdScreen();
  // Takes the rewarded request's failure callback and runs it (it may start a new request).
  void RunFail();

  bool rewardedOnScreen_ = false;  // the current rewarded showing was displayed and is not over
  std::vector<engine::AdSubscription> sdkReadySubscriptions_;
  std::vector<engine::AdSubscription> bannerSubscriptions_;
  std::vector<engine::AdSubscription> mrecSubscriptions_;
  std::vector<engine::AdSubscription> interSubscriptions_;
  std::vector<engine::AdSubscription> rewardedSubscriptions_;
  std::vector<engine::AdSubscription> appOpenSubscriptions_;
};
