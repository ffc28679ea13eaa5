/*
 * Polls the analytics SDK until remote values are in, copies them to the switches and calls the
 * subscribers. Awake sets the defaults and Start begins ConnectionLoop, which requests the
 * configuration once the SDK is ready. Values arrive by two routes, the SDK callback and the
 * loop's own check; both end in Hydrate and set connectionBuilt, which moves the loop on to
 * watching for a lost session.
 */
#include "analytics/byte_brew_connection.h"

#include <algorithm>
#include <string>

#include "analytics/byte_brew_settings.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

using namespace engine;

namespace {

constexpr float kFirstWait = 1.5f;
constexpr float kRetryWait = 10.0f;
constexpr float kWatchWait = 30.0f;

Analytics& Sdk() { return Engine::Current().Service<Analytics>(); }

bool Reachable() { return Device::internetReachability() != NetworkReachability::NotReachable; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

bool ByteBrewConnection::ToBool(std::optional<std::string_view> value) {
  if (!value) return false;
  std::string_view text = *value;
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  constexpr std::string_view kTrue = "true";
  // Equal lengths also keep the comparison below from reading past the end of kTrue.
  if (text.size() != kTrue.size()) return false;
  // Plain ASCII folding: the answer must not depend on the device's language.
  return std::equal(text.begin(), text.end(), kTrue.begin(),
                    [](char c, char t) { return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == t; });
}

void ByteBrewConnection::Hydrate() {
  Analytics& sdk = Sdk();
  // The default counts only when the key is missing: a remote "1" reads as off even where the
  // default is on.
  auto read = [&](const char* key, bool fallback) { return ToBool(sdk.RemoteValue(key, fallback ? "true" : "false")); };
  BannerHandler_ = read(KEY_BANNER_A, defaultBannerA);
  BannerHandlerB2_ = read(KEY_BANNER_B2, defaultBannerB2);
  CustomBannerHandler_ = read(KEY_CUSTOM_BAN, defaultCustomBan);
  InterstitialHandler_ = read(KEY_INTER, defaultInter);
  OpenAppHandler_ = read(KEY_APPOPEN, defaultAppOpen);
  InternetCheckHandler_ = read(KEY_NETCHECK, defaultNetCheck);
  // A subscriber may remove itself (or another) while this runs.
  const auto subscribers = hydrated_;
  for (const auto& [id, callback] : subscribers) {
    // The copy may hold entries already removed: if A's callback removes B, B's id is no longer in
    // hydrated_ and B is skipped. One added meanwhile waits for the next Hydrate.
    const bool stillThere = std::any_of(hydrated_.begin(), hydrated_.end(), [&](const auto& s) { return s.first == id; });
    if (stillThere && callback) callback();
  }
}

std::uint64_t ByteBrewConnection::AddOnRemoteConfigHydrated(std::function<void()> callback) {
  const std::uint64_t id = nextHydratedId_++;
  hydrated_.emplace_back(id, std::move(callback));
  return id;
}

bool ByteBrewConnection::RemoveOnRemoteConfigHydrated(std::uint64_t id) {
  return std::erase_if(hydrated_, [id](const auto& s) { return s.first == id; }) > 0;
}

void ByteBrewConnection::Awake() {
  DontDestroyOnLoad(gameObject());
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  BannerHandler_ = defaultBannerA;
  BannerHandlerB2_ = defaultBannerB2;
  CustomBannerHandler_ = defaultCustomBan;
  InterstitialHandler_ = defaultInter;
  OpenAppHandler_ = defaultAppOpen;
  InternetCheckHandler_ = defaultNetCheck;
}

void ByteBrewConnection::Start() { retryCo = StartCoroutine(ConnectionLoop()); }

void ByteBrewConnection::OnDisable() {
  if (retryCo) StopCoroutine(retryCo);
  retryCo = {};
}

void ByteBrewConnection::OnDestroy() {
  // The SDK outlives this holder: its callback must go with it.
  if (remoteSubscription_) {
    if (Analytics* sdk = Engine::Current().FindService<Analytics>()) sdk->RemoveRemoteConfigCallback(remoteSubscription_);
  }
  remoteSubscription_ = {};
  if (instance.get() == this) instance = nullptr;
}

void ByteBrewConnection::OnRemoteConfigUpdated() {
  Hydrate();
  connectionBuilt = true;
}

Routine ByteBrewConnection::ConnectionLoop() {
  co_await WaitForSeconds{kFirstWait};
  while (!connectionBuilt) {
    Analytics& sdk = Sdk();
    // Rounds fall at about 1.5, 11.5 and 21.5 s. Offline, the request waits for a later round;
    // once it is made, initAttempted blocks repeats and the rounds only check readiness.
    if (!sdk.IsInitialized() && Reachable() && !initAttempted) {
      ByteBrewSettings::InitializeSdk();
      initAttempted = true;
    }
    if (sdk.IsInitialized()) {
      if (!remoteListenerRegistered) {
        // A loop started after a lost session registers again; one callback is enough.
        if (remoteSubscription_) sdk.RemoveRemoteConfigCallback(remoteSubscription_);
        // The callback holds a Ref and tests it on each call, so an update that comes after the
        // holder is gone does nothing.
        remoteSubscription_ = sdk.RequestRemoteConfig([self = Ref<ByteBrewConnection>(this)] {
          if (ByteBrewConnection* holder = self.get()) holder->OnRemoteConfigUpdated();
        });
        remoteListenerRegistered = true;
      }
      // Values may already be present, so the loop need not wait for the callback. Both routes can
      // run, so subscribers must cope with repeated calls.
      if (sdk.HasRemoteValues()) {
        Hydrate();
        connectionBuilt = true;
        break;
      }
    }
    co_await WaitForSeconds{kRetryWait};
  }
  while (Sdk().IsInitialized()) co_await WaitForSeconds{kWatchWait};
  // Session lost: all three flags must drop, or the next loop would skip the connecting phase, the
  // initialise request or the new registration.
  connectionBuilt = false;
  initAttempted = false;
  remoteListenerRegistered = false;
  // Kept in retryCo so that OnDisable stops the new loop; this one ends here.
  retryCo = StartCoroutine(ConnectionLoop());
}
