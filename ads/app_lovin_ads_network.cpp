/*
 * Carries the ad formats from SDK start-up to closing. Start asks for initialisation; the ready
 * notice leads to OnSdkInitialized, which makes the two views, subscribes the row tables and
 * requests the first full-screen ads. A closed full-screen ad requests its successor, so a later
 * show call can find one loaded; otherwise that call requests a load. Shared state joins the
 * paths: resumingFromAd stops an ad's own pause from earning an app-open ad, isShowingRewarded
 * bars overlapping rewarded requests, and the two Status fields tell a freshly loaded view whether
 * to appear.
 */
#include "ads/app_lovin_ads_network.h"

#include <utility>

#include "analytics/byte_brew_analytics.h"
#include "analytics/byte_brew_connection.h"
#include "core/scene_names.h"
#include "platform/ads_sdk/ad_mediation.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

using namespace engine;

namespace {

constexpr float kInitRetrySeconds = 5;
constexpr float kMainMenuDelaySeconds = 6;
// Slack for the comparison in OnApplicationPause: with a 30 s minimum, an absence that sums to
// 29.9999995 s counts, since adding 0.000001 gives 30.0000005, while 29.99 s does not.
constexpr double kAbsenceRounding = 1e-6;

// Looks the service up on each call and hands out a reference, so callers make no null test.
// OnDestroy uses FindService instead and does test, as the SDK may be gone by then.
AdMediation& Ads() { return Engine::Current().Service<AdMediation>(); }

bool Reachable() { return Device::internetReachability() != NetworkReachability::NotReachable; }

ByteBrewConnection* Gates() { return ByteBrewConnection::instance.get(); }

// Only unreserved characters pass, so a scene's package name cannot add to the address.
std::string QueryValue(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // As unsigned char, a byte above 127 stays positive, so both lookups below stay within 0 to
    // 15. Shifting a negative char would index before the table.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      // High half first, then the low half: a space is 0x20, giving the digits 2 and 0 and so
      // "%20"; an ampersand, 0x26, becomes "%26".
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

using Row = AppLovinAdsNetwork::HandlerRow;
using M = AppLovinAdsNetwork;

// In the order the manager subscribes them.
const Row kInterstitialRows[] = {
    {AdNote::Loaded, &M::OnInterstitialLoadedEvent},
    {AdNote::LoadFailed, &M::OnInterstitialLoadFailedEvent},
    {AdNote::Displayed, &M::OnInterstitialDisplayedEvent},
    {AdNote::Clicked, &M::OnInterstitialClickedEvent},
    {AdNote::RevenuePaid, &M::OnInterstitialAdRevenuePaidEvent},
    {AdNote::Hidden, &M::OnInterstitialHiddenEvent},
    {AdNote::DisplayFailed, &M::OnInterstitialAdFailedToDisplayEvent},
};
// Besides the seven notices an interstitial has, this table carries RewardReceived, which alone
// leads to the success callback. Hidden and DisplayFailed are the rows that end a showing.
const Row kRewardedRows[] = {
    {AdNote::Loaded, &M::OnRewardedAdLoadedEvent},
    {AdNote::LoadFailed, &M::OnRewardedAdLoadFailedEvent},
    {AdNote::Displayed, &M::OnRewardedAdDisplayedEvent},
    {AdNote::Clicked, &M::OnRewardedAdClickedEvent},
    {AdNote::RevenuePaid, &M::OnRewardedAdRevenuePaidEvent},
    {AdNote::Hidden, &M::OnRewardedAdHiddenEvent},
    {AdNote::DisplayFailed, &M::OnRewardedAdFailedToDisplayEvent},
    {AdNote::RewardReceived, &M::OnRewardedAdReceivedRewardEvent},
};
const Row kAppOpenRows[] = {
    {AdNote::Loaded, &M::OnAppOpenLoadedEvent},
    {AdNote::LoadFailed, &M::OnAppOpenLoadFailedEvent},
    {AdNote::Displayed, &M::OnAppOpenDisplayedEvent},
    {AdNote::Hidden, &M::OnAppOpenDismissedEvent},
    {AdNote::RevenuePaid, &M::OnAppOpenAdRevenuePaidEvent},
};
// The views have no Displayed or Hidden row. Loaded is the one row here whose handler acts: it
// re-applies the wanted state.
const Row kBannerRows[] = {
    {AdNote::Loaded, &M::OnBannerAdLoadedEvent},       {AdNote::LoadFailed, &M::OnBannerAdLoadFailedEvent},
    {AdNote::Clicked, &M::OnBannerAdClickedEvent},     {AdNote::RevenuePaid, &M::OnBannerAdRevenuePaidEvent},
    {AdNote::Expanded, &M::OnBannerAdExpandedEvent},   {AdNote::Collapsed, &M::OnBannerAdCollapsedEvent},
};
const Row kMRecRows[] = {
    {AdNote::Loaded, &M::OnMRecAdLoadedEvent},       {AdNote::LoadFailed, &M::OnMRecAdLoadFailedEvent},
    {AdNote::Clicked, &M::OnMRecAdClickedEvent},     {AdNote::RevenuePaid, &M::OnMRecAdRevenuePaidEvent},
    {AdNote::Expanded, &M::OnMRecAdExpandedEvent},   {AdNote::Collapsed, &M::OnMRecAdCollapsedEvent},
};

// The banner and the medium rectangle run alike: their wanted state, unit, remote switch and SDK calls.
const AppLovinAdsNetwork::ViewPlacement kBannerView{&M::bannerStatus, &M::BannerUnitID,
                                                    &ByteBrewConnection::BannerHandler, &AdMediation::ShowBanner,
                                                    &AdMediation::HideBanner};
const AppLovinAdsNetwork::ViewPlacement kMRecView{&M::MRECStatus, &M::MRECUnitID,
                                                  &ByteBrewConnection::CustomBannerHandler, &AdMediation::ShowMRec,
                                                  &AdMediation::HideMRec};

// Accepts a null ads, when there is nothing left to unsubscribe from. The list is emptied either
// way, so no handle is used twice.
void UnsubscribeAll(AdMediation* ads, std::vector<AdSubscription>& subscriptions) {
  if (ads) {
    for (const AdSubscription& s : subscriptions) ads->Unsubscribe(s);
  }
  subscriptions.clear();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Life cycle.

void AppLovinAdsNetwork::Awake() {
  DontDestroyOnLoad(gameObject());
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void AppLovinAdsNetwork::Start() {
  InitializeAds();
  // The menu timer runs apart from initialisation, so the game leaves the boot scene even if the
  // device stays offline. It counts real time, so a paused or slowed game clock does not hold it
  // up.
  if (leaveBootScene) StartCoroutine(LoadMainMenuAfterDelay());
}

Routine AppLovinAdsNetwork::LoadMainMenuAfterDelay() {
  co_await WaitForSecondsRealtime{kMainMenuDelaySeconds};
  SceneManager::LoadScene(scene_names::kMainMenu);
}

void AppLovinAdsNetwork::OnDestroy() {
  // The SDK outlives the manager: no handler of ours may stay behind.
  AdMediation* ads = Engine::Current().FindService<AdMediation>();
  // Pairs each format's flag with its own list. A format that never subscribed is passed over, and
  // each flag ends up false to match its empty list.
  const std::pair<bool*, std::vector<AdSubscription>*> formats[] = {
      {&bannerCallbacksRegistered, &bannerSubscriptions_},   {&mrecCallbacksRegistered, &mrecSubscriptions_},
      {&interCallbacksRegistered, &interSubscriptions_},     {&rewardedCallbacksRegistered, &rewardedSubscriptions_},
      {&appOpenCallbacksRegistered, &appOpenSubscriptions_},
  };
  for (const auto& [registered, subscriptions] : formats) {
    if (*registered) UnsubscribeAll(ads, *subscriptions);
    *registered = false;
  }
  UnsubscribeAll(ads, sdkReadySubscriptions_);
  // A duplicate destroyed in Awake also comes through here; without the comparison it would clear
  // the reference to the surviving manager.
  if (instance.get() == this) instance = nullptr;
}

void AppLovinAdsNetwork::SubscribeOnce(AdFormat format, std::span<const HandlerRow> rows, bool& registered,
                                       std::vector<AdSubscription>& into) {
  // A second subscription would run every handler twice per notice, so one closed ad would request
  // two loads. The flag lets the Initialize methods be called again without that.
  if (registered) return;
  registered = true;
  AdMediation& ads = Ads();
  for (const HandlerRow& row : rows) {
    // Captures a Ref and not a raw pointer, so a notice that finds the manager gone does nothing.
    // The member pointer is copied from the row, so the handler does not depend on the table or
    // the loop variable.
    into.push_back(ads.Subscribe(format, row.note, [self = Ref<AppLovinAdsNetwork>(this), h = row.handler](const AdNotice& n) {
      if (AppLovinAdsNetwork* manager = self.get()) (manager->*h)(n);
    }));
  }
}

// ---------------------------------------------------------------------------------------
// Initialisation.

void AppLovinAdsNetwork::InitializeAds() {
  if (initialized) return;
  if (Reachable()) {
    AdMediation& ads = Ads();
    // Subscribed before Initialize is called, so the ready notice cannot come before there is a
    // handler for it.
    sdkReadySubscriptions_.push_back(ads.SubscribeSdkInitialized([self = Ref<AppLovinAdsNetwork>(this)] {
      if (AppLovinAdsNetwork* manager = self.get()) manager->OnSdkInitialized();
    }));
    ads.Initialize();
    if (EnableTestDebugger) ads.ShowMediationDebugger();
  } else {
    StartCoroutine(InitializeWithTimeDelay());
  }
}

Routine AppLovinAdsNetwork::InitializeWithTimeDelay() {
  if (initializedCalled) {
    co_await NextFrame{};
    co_return;
  }
  initializedCalled = true;
  co_await WaitForSecondsRealtime{kInitRetrySeconds};
  // Cleared before InitializeAds, which starts this routine again if the device is still offline.
  // With the flag still set, that new routine would return early and the retries would stop.
  initializedCalled = false;
  InitializeAds();
}

void AppLovinAdsNetwork::OnSdkInitialized() {
  // Set first, so later InitializeAds calls return at once. The ad units are first touched from
  // here, after the SDK has reported itself ready.
  initialized = true;
  InitializeBannerAd();
  InitializeMRecAd();
  InitializeInterstitialAd();
  InitializeRewardedAd();
  InitializeAppOpenAd();
}

void AppLovinAdsNetwork::InitializeInterstitialAd() {
  SubscribeOnce(AdFormat::Interstitial, kInterstitialRows, interCallbacksRegistered, interSubscriptions_);
  Ads().LoadInterstitial(InterstitialUnitID);
}

void AppLovinAdsNetwork::InitializeRewardedAd() {
  SubscribeOnce(AdFormat::Rewarded, kRewardedRows, rewardedCallbacksRegistered, rewardedSubscriptions_);
  Ads().LoadRewardedAd(RewardedUnitID);
}

void AppLovinAdsNetwork::InitializeAppOpenAd() {
  SubscribeOnce(AdFormat::AppOpen, kAppOpenRows, appOpenCallbacksRegistered, appOpenSubscriptions_);
  Ads().LoadAppOpenAd(AppOpenUnitID);
}

// ---------------------------------------------------------------------------------------
// Interstitial.

void AppLovinAdsNetwork::HideAdScreen() {
  if (GameObject* screen = adScreen.get(); screen && screen->activeSelf()) screen->SetActive(false);
}

// Checks readiness only after the delay, in the routine, unlike the labelled overload. Offline it
// leaves the screen down but still starts the routine. The label of the last labelled request
// stays in use for the impression event.
void AppLovinAdsNetwork::ShowInterstitial() {
  ByteBrewConnection* gates = Gates();
  if (!gates || !gates->InterstitialHandler()) return;
  if (Reachable() && showAdScreen && adScreen) adScreen->SetActive(true);
  StartCoroutine(ShowInterstitialAdAfterAdScreen());
}

void AppLovinAdsNetwork::ShowInterstitial(const std::string& adLocation) {
  // Stored before any check, so even a request that is turned away becomes the current label.
  interstitialAdLocation = adLocation;
  ByteBrewConnection* gates = Gates();
  if (!gates || !gates->InterstitialHandler() || !Reachable()) return;
  // Tested before the screen goes up, so a request that cannot be met never covers the game.
  if (!Ads().IsInterstitialReady(InterstitialUnitID)) {
    Ads().LoadInterstitial(InterstitialUnitID);
    return;
  }
  if (showAdScreen && adScreen) adScreen->SetActive(true);
  StartCoroutine(ShowInterstitialAdAfterAdScreen());
}

Routine AppLovinAdsNetwork::ShowInterstitialAdAfterAdScreen() {
  if (showAdScreen) co_await WaitForSecondsRealtime{adDelayTime};
  AdMediation& ads = Ads();
  // Asked again after the wait, because the answer may have changed during it (4 s by default).
  if (ads.IsInterstitialReady(InterstitialUnitID)) {
    // Set before the show call, so a pause the ad causes already finds the flag set.
    resumingFromAd = true;
    ads.ShowInterstitial(InterstitialUnitID);
  } else {
    ads.LoadInterstitial(InterstitialUnitID);
    // Nothing was shown, so no Displayed notice will follow to take the screen down.
    HideAdScreen();
  }
}

void AppLovinAdsNetwork::OnInterstitialLoadedEvent(const AdNotice&) {}

void AppLovinAdsNetwork::OnInterstitialLoadFailedEvent(const AdNotice&) {
  Ads().LoadInterstitial(InterstitialUnitID);
  HideAdScreen();
}

void AppLovinAdsNetwork::OnInterstitialDisplayedEvent(const AdNotice&) {
  if (ByteBrewAnalytics* reporter = ByteBrewAnalytics::instance.get()) reporter->ApplovinIntersititalShown(interstitialAdLocation);
  HideAdScreen();
}

void AppLovinAdsNetwork::OnInterstitialClickedEvent(const AdNotice&) {}
void AppLovinAdsNetwork::OnInterstitialAdRevenuePaidEvent(const AdNotice&) {}

void AppLovinAdsNetwork::OnInterstitialHiddenEvent(const AdNotice&) {
  // Requests the next ad as soon as this one closes, which gives it the whole time until the next
  // show call to load.
  Ads().LoadInterstitial(InterstitialUnitID);
  resumingFromAd = false;
}

void AppLovinAdsNetwork::OnInterstitialAdFailedToDisplayEvent(const AdNotice&) {
  Ads().LoadInterstitial(InterstitialUnitID);
  // The Displayed handler normally removes the screen; a failed display has to do it here, or it
  // would stay over the game.
  HideAdScreen();
  resumingFromAd = false;
}

// ---------------------------------------------------------------------------------------
// Rewarded.

void AppLovinAdsNetwork::ShowRewardedAd() {
  if (isShowingRewarded) return;
  AdMediation& ads = Ads();
  if (!ads.IsRewardedAdReady(RewardedUnitID)) {
    ads.LoadRewardedAd(RewardedUnitID);
    return;
  }
  resumingFromAd = true;
  isShowingRewarded = true;
  ads.ShowRewardedAd(RewardedUnitID);
}

void AppLovinAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  if (isShowingRewarded) return;
  // Stored only after the guard, so a request made during a showing cannot replace the callbacks
  // that showing still owes its caller.
  successAction = std::move(Success);
  failAction = std::move(Fail);
  AdMediation& ads = Ads();
  if (ads.IsRewardedAdReady(RewardedUnitID)) {
    resumingFromAd = true;
    isShowingRewarded = true;
    ads.ShowRewardedAd(RewardedUnitID);
    return;
  }
  // The caller does not wait for this load: Fail runs below in the same call, and the player has
  // to ask again once an ad is ready.
  ads.LoadRewardedAd(RewardedUnitID);
  if (failAction) {
    // A copy: the callback may make a new request, which replaces the stored one.
    const std::function<void()> fail = failAction;
    fail();
  }
}

void AppLovinAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail,
                                        const std::string& adLocation) {
  // The two-argument overload has the same guard, but testing here as well keeps an ignored
  // request from changing the label of the ad being shown.
  if (isShowingRewarded) return;
  rewardedAdLocation = adLocation;
  ShowRewardedAd(std::move(Success), std::move(Fail));
}

void AppLovinAdsNetwork::RunFail() {
  if (!failAction) return;
  // Runs a copy, since the callback may start a request that assigns failAction while it is still
  // executing.
  const std::function<void()> fail = failAction;
  fail();
}

void AppLovinAdsNetwork::OnRewardedAdLoadedEvent(const AdNotice&) {}

void AppLovinAdsNetwork::OnRewardedAdLoadFailedEvent(const AdNotice&) { Ads().LoadRewardedAd(RewardedUnitID); }

void AppLovinAdsNetwork::OnRewardedAdDisplayedEvent(const AdNotice&) {
  rewardGranted = false;
  // Opens the gate for the reward only if a showing is in progress; a stray Displayed notice
  // leaves it closed.
  rewardedOnScreen_ = isShowingRewarded;
  if (ByteBrewAnalytics* reporter = ByteBrewAnalytics::instance.get()) reporter->ApplovinRewardedShown(rewardedAdLocation);
}

void AppLovinAdsNetwork::OnRewardedAdClickedEvent(const AdNotice&) {}
void AppLovinAdsNetwork::OnRewardedAdRevenuePaidEvent(const AdNotice&) {}

void AppLovinAdsNetwork::OnRewardedAdReceivedRewardEvent(const AdNotice&) {
  // Before this showing was displayed (or after it closed) the reward is a late one of an
  // earlier showing: the callbacks stored now belong to a later request.
  if (rewardGranted || !rewardedOnScreen_) return;
  // Set before the callback, so a repeated reward notice is dropped at the check above. The Hidden
  // handler reads it to decide whether Fail is due.
  rewardGranted = true;
  if (successAction) {
    const std::function<void()> success = successAction;
    success();
  }
}

void AppLovinAdsNetwork::OnRewardedAdFailedToDisplayEvent(const AdNotice&) {
  Ads().LoadRewardedAd(RewardedUnitID);
  // Released before RunFail: a request made inside the callback would otherwise be ignored by the
  // guard in ShowRewardedAd.
  isShowingRewarded = false;
  rewardedOnScreen_ = false;
  // Cleared before the callback, which may show the next advertisement at once.
  resumingFromAd = false;
  RunFail();
}

void AppLovinAdsNetwork::OnRewardedAdHiddenEvent(const AdNotice&) {
  Ads().LoadRewardedAd(RewardedUnitID);
  isShowingRewarded = false;
  rewardedOnScreen_ = false;
  // Read before the reset below. A reward followed by closing gives true and Fail is skipped;
  // closing without a reward gives false and Fail runs.
  const bool granted = rewardGranted;
  // The showing is over before the callback runs: a request it makes keeps its own callbacks.
  std::function<void()> fail = std::exchange(failAction, nullptr);
  successAction = nullptr;
  rewardGranted = false;
  resumingFromAd = false;
  if (!granted && fail) fail();
}

// ---------------------------------------------------------------------------------------
// App-open.

void AppLovinAdsNetwork::ShowAppOpenAd() {
  ByteBrewConnection* gates = Gates();
  if (!gates || !gates->OpenAppHandler()) return;
  AdMediation& ads = Ads();
  if (!ads.IsAppOpenAdReady(AppOpenUnitID)) {
    ads.LoadAppOpenAd(AppOpenUnitID);
    return;
  }
  // Marks the coming pause as the ad's own, so OnApplicationPause does not answer the return from
  // this ad with another one.
  resumingFromAd = true;
  ads.ShowAppOpenAd(AppOpenUnitID);
}

void AppLovinAdsNetwork::OnAppOpenLoadedEvent(const AdNotice&) {}

void AppLovinAdsNetwork::OnAppOpenLoadFailedEvent(const AdNotice&) { Ads().LoadAppOpenAd(AppOpenUnitID); }

void AppLovinAdsNetwork::OnAppOpenDisplayedEvent(const AdNotice&) {
  if (ByteBrewAnalytics* reporter = ByteBrewAnalytics::instance.get()) reporter->ApplovinOpenAdShown();
}

void AppLovinAdsNetwork::OnAppOpenDismissedEvent(const AdNotice&) {
  Ads().LoadAppOpenAd(AppOpenUnitID);
  resumingFromAd = false;
}

void AppLovinAdsNetwork::OnAppOpenAdRevenuePaidEvent(const AdNotice&) {}

void AppLovinAdsNetwork::OnApplicationPause(bool paused) {
  if (paused) {
    _pauseStartedRealtime = Time::realtimeSinceStartup();
    return;
  }
  // With no pause recorded the absence is 0. A pause at 100 s and a return at 130 s give 30, which
  // meets the default minimum; a return at 120 s gives 20, which does not.
  const double absence = _pauseStartedRealtime ? Time::realtimeSinceStartup() - *_pauseStartedRealtime : 0.0;
  if (AORequiredOnAppPause) {
    // Cleared first, so the app-open advertisement shown now keeps the flag set while it is
    // on screen: its own pause and return must not earn another.
    const bool fromAd = std::exchange(resumingFromAd, false);
    // Frame lengths add up to the minimum only within rounding: exactly the minimum earns one.
    if (!fromAd && absence + kAbsenceRounding >= minPauseSecondsForAOA) ShowAppOpenAd();
  }
  // Runs on every return, whether or not an ad was due, so a screen raised before the app left
  // does not linger.
  HideAdScreen();
}

// ---------------------------------------------------------------------------------------
// Store page.

void AppLovinAdsNetwork::RateUs() {
  // Encoded once for both addresses. An id of letters, digits, dots and underscores, such as
  // "com.example.game", passes through unchanged.
  const std::string id = QueryValue(PackageName);
  if (Device::OpenURL("market://details?id=" + id)) return;
  Device::OpenURL(std::string("https://") + kStoreWebHost + "/store/apps/details?id=" + id);
}

// ---------------------------------------------------------------------------------------
// Banner and medium rectangle.

void AppLovinAdsNetwork::InitializeBannerAd() {
  AdMediation& ads = Ads();
  ads.CreateBanner(BannerUnitID, AdViewConfiguration{bannerPosition, useAdaptiveBanner});
  ads.SetBannerExtraParameter(BannerUnitID, "adaptive_banner", useAdaptiveBanner ? "true" : "false");
  // Subscribing after the view is created loses no notice, because notices arrive between frames
  // and not inside these calls.
  SubscribeOnce(AdFormat::Banner, kBannerRows, bannerCallbacksRegistered, bannerSubscriptions_);
}

void AppLovinAdsNetwork::InitializeMRecAd() {
  Ads().CreateMRec(MRECUnitID, MRECPosition);
  SubscribeOnce(AdFormat::MRec, kMRecRows, mrecCallbacksRegistered, mrecSubscriptions_);
}

void AppLovinAdsNetwork::ShowBanner() { ShowView(kBannerView); }
void AppLovinAdsNetwork::HideBanner() { HideView(kBannerView); }
void AppLovinAdsNetwork::ShowMREC() { ShowView(kMRecView); }
void AppLovinAdsNetwork::HideMREC() { HideView(kMRecView); }

void AppLovinAdsNetwork::ShowView(const ViewPlacement& view) {
  ByteBrewConnection* gates = Gates();
  // With the switch off or no holder this returns before touching the status, so a view wanted
  // earlier can still appear at a later load once the switch is on.
  if (!gates || !(gates->*view.gate)()) return;
  this->*view.status = Status::Show;
  (Ads().*view.show)(this->*view.unitId);
}

void AppLovinAdsNetwork::HideView(const ViewPlacement& view) {
  // Recorded before the SDK call and without asking the switch, so a view still loading is hidden
  // when its Loaded notice arrives.
  this->*view.status = Status::Hide;
  (Ads().*view.hide)(this->*view.unitId);
}

// A refreshed view follows the last request, so it never comes back on a screen that hid it.
void AppLovinAdsNetwork::ApplyWantedState(const ViewPlacement& view) {
  if (this->*view.status == Status::Hide) {
    HideView(view);
  } else {
    ShowView(view);
  }
}

// The banner starts out as Show, so its first load displays it without a request if the switch
// allows; the medium rectangle starts as Hide and waits for ShowMREC.
void AppLovinAdsNetwork::OnBannerAdLoadedEvent(const AdNotice&) { ApplyWantedState(kBannerView); }
void AppLovinAdsNetwork::OnBannerAdLoadFailedEvent(const AdNotice&) {}
void AppLovinAdsNetwork::OnBannerAdClickedEvent(const AdNotice&) {}
void AppLovinAdsNetwork::OnBannerAdRevenuePaidEvent(const AdNotice&) {}
void AppLovinAdsNetwork::OnBannerAdExpandedEvent(const AdNotice&) {}
void AppLovinAdsNetwork::OnBannerAdCollapsedEvent(const AdNotice&) {}

void AppLovinAdsNetwork::OnMRecAdLoadedEvent(const AdNotice&) { ApplyWantedState(kMRecView); }
void AppLovinAdsNetwork::OnMRecAdLoadFailedEvent(const AdNotice&) {}
void AppLovinAdsNetwork::OnMRecAdClickedEvent(const AdNotice&) {}
void AppLovinAdsNetwork::OnMRecAdRevenuePaidEvent(const AdNotice&) {}
void AppLovinAdsNetwork::OnMRecAdExpandedEvent(const AdNotice&) {}
void AppLovinAdsNetwork::OnMRecAdCollapsedEvent(const AdNotice&) {}
