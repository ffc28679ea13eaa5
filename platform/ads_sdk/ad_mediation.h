#pragma once
// The ad mediation SDK as the game calls it: initialisation, the interstitial, rewarded and
// app-open placements, the banner and the medium rectangle, and their notifications.
// Reach it as `Engine::Current().Service<AdMediation>()`; main thread only.
//
// Every notification is delivered between frames (FramePhase::BeforeFrame), never inside a
// call: a handler may call back into the seam, and what that causes arrives a frame later.
// Trace: each call {"ev":"sdk","sdk":"ads","call":…,"args":[…]}, each delivered notification
// {"ev":"sdk-note","sdk":"ads","note":"<format>.<note>","args":[unit, …]}.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_network.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/engine/engine.h"

namespace engine {

using AdHandler = std::function<void(const AdNotice& notice)>;

class AdMediation final : public EngineService, public FrameSystem {
 public:
  // Joins engine's before-frame phase; starts with a SimulatedAdNetwork of default settings.
  explicit AdMediation(Engine& engine);
  ~AdMediation() override;
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;

  // Replaces the network (null: a default simulated one); returns it, owned here until the
  // next call.
  AdNetwork& SetNetwork(std::unique_ptr<AdNetwork> network);
  // The network now installed; the reference lives until the next SetNetwork.
  AdNetwork& network() { return *network_; }

  // --- the SDK ---
  // The handler hears SdkInitialized; after it the placements work.
  AdSubscription SubscribeSdkInitialized(std::function<void()> handler);
  // Starts initialising; each call brings one more SdkInitialized once ready.
  void Initialize();
  void ShowMediationDebugger();

  // --- full-screen placements, by ad-unit id ---
  // Load: starts loading one advertisement; Loaded or LoadFailed follows.
  // Is…Ready: true when a loaded advertisement can be shown now.
  // Show: Displayed … Hidden follows, or DisplayFailed.
  void LoadInterstitial(const std::string& adUnitId);
  bool IsInterstitialReady(const std::string& adUnitId);
  void ShowInterstitial(const std::string& adUnitId);
  void LoadRewardedAd(const std::string& adUnitId);
  bool IsRewardedAdReady(const std::string& adUnitId);
  void ShowRewardedAd(const std::string& adUnitId);
  void LoadAppOpenAd(const std::string& adUnitId);
  bool IsAppOpenAdReady(const std::string& adUnitId);
  void ShowAppOpenAd(const std::string& adUnitId);

  // --- views: made once, they load and refresh by themselves; Loaded follows each load ---
  void CreateBanner(const std::string& adUnitId, const AdViewConfiguration& configuration);
  // e.g. key "adaptive_banner", value "true" or "false".
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  void CreateMRec(const std::string& adUnitId, AdViewPosition anchor);
  void ShowMRec(const std::string& adUnitId);
  void HideMRec(const std::string& adUnitId);

  // --- notifications ---
  // handler hears every notice of that format and note (SdkInitialized: of any format), in
  // the order subscribed, until unsubscribed. It must not outlive what it captures: the owner
  // unsubscribes in its OnDestroy (or captures a Ref).
  AdSubscription Subscribe(AdFormat format, AdNote note, AdHandler handler);
  // Stops the handler at once, also in the middle of a delivery. False when it was not subscribed.
  bool Unsubscribe(AdSubscription subscription);

  // Moves the network on and delivers what it reported (before-frame phase only).
  void RunPhase(FramePhase phase, float dt) override;

 private:
  struct Entry {
    std::uint64_t id;
    AdFormat format;
    AdNote note;
    std::shared_ptr<const AdHandler> handler;  // shared: a delivery keeps it alive while it runs
  };
  void Deliver(const AdNotice& notice);
  bool Subscribed(std::uint64_t id) const;

  Engine& engine_;
  std::unique_ptr<AdNetwork> network_;
  // Replaced networks live until the next frame: one may be replaced from inside its own Advance
  // (an OnApplicationPause handler).
  std::vector<std::unique_ptr<AdNetwork>> retired_;
  std::vector<Entry> entries_;
  std::vector<AdNotice> arrived_;  // reused between frames
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
