#pragma once
// The remote switches that gate the advertisement placements and the no-internet prompt. Each
// starts at its default and takes the remote configuration's value once that reaches the
// device. The first holder survives scene loads; later copies destroy themselves. The holder
// keeps itself connected to the analytics SDK with a loop in scaled time (it stands still at
// time scale 0): initialise when it can, ask for the remote configuration, copy the values in,
// and start over when the SDK loses its initialised state.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/analytics_sdk/analytics.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class ByteBrewConnection : public engine::Behaviour {
 public:
  static inline engine::Ref<ByteBrewConnection> instance;

  static constexpr const char* KEY_BANNER_A = "bannerDisplay";
  static constexpr const char* KEY_BANNER_B2 = "bannerDisplayB2";
  static constexpr const char* KEY_CUSTOM_BAN = "customBannerDisplay";
  static constexpr const char* KEY_INTER = "interstitialDisplay";
  static constexpr const char* KEY_APPOPEN = "openAppDisplay";
  static constexpr const char* KEY_NETCHECK = "internetCheck";

  // Set by the scene: the switches until remote values arrive, and the fallback for a key the
  // remote configuration lacks.
  bool defaultBannerA = true;
  bool defaultBannerB2 = true;
  bool defaultCustomBan = true;
  bool defaultInter = true;
  bool defaultAppOpen = true;
  bool defaultNetCheck = true;

  // The live switches, read by the advertising code; only this class changes them.
  bool BannerHandler() const { return BannerHandler_; }
  bool BannerHandlerB2() const { return BannerHandlerB2_; }
  bool CustomBannerHandler() const { return CustomBannerHandler_; }
  bool InterstitialHandler() const { return InterstitialHandler_; }
  bool OpenAppHandler() const { return OpenAppHandler_; }
  bool InternetCheckHandler() const { return InternetCheckHandler_; }
  bool ReturnBannerState() const { return BannerHandler_; }
  bool ReturnBannerB2State() const { return BannerHandlerB2_; }
  bool ReturnCustomBannerState() const { return CustomBannerHandler_; }
  bool ReturnInterstitialState() const { return InterstitialHandler_; }
  bool ReturnAppOpenState() const { return OpenAppHandler_; }
  bool ReturnInternetCheckState() const { return InternetCheckHandler_; }

  // The loop's state: remote values copied in; this holder asked the SDK to initialise; the
  // update callback is registered; the running loop (none once disabled).
  bool connectionBuilt = false;
  bool initAttempted = false;
  bool remoteListenerRegistered = false;
  engine::Coroutine retryCo;

  // Raised after every copy of remote values into the switches. Returns an id for Remove.
  // The callback must not outlive what it captures.
  std::uint64_t AddOnRemoteConfigHydrated(std::function<void()> callback);
  // False when the id was not subscribed.
  bool RemoveOnRemoteConfigHydrated(std::uint64_t id);

  // Off for absent or empty text; on when the text, trimmed of white space and in lower case,
  // is "true" (so " TRUE " is on, while "1", "yes" and "on" are off).
  static bool ToBool(std::optional<std::string_view> value);

  // Copies the six remote values into the switches (each key's default as its fallback), then
  // raises OnRemoteConfigHydrated.
  void Hydrate();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine ConnectionLoop();
  void OnRemoteConfigUpdated();

  bool BannerHandler_ = true;
  bool BannerHandlerB2_ = true;
  bool CustomBannerHandler_ = true;
  bool InterstitialHandler_ = true;
  bool OpenAppHandler_ = true;
  bool InternetCheckHandler_ = true;
  engine::RemoteConfigSubscription remoteSubscription_;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> hydrated_;
  std::uint64_t nextHydratedId_ = 1;
};
