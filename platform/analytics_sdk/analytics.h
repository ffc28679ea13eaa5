#pragma once
// The analytics SDK as the game calls it: initialisation, custom, progression, advertisement
// and purchase events, and the remote configuration. Reach it as
// `Engine::Current().Service<Analytics>()`; main thread only.
//
// Events are fire and forget; those sent before initialisation has finished are dropped.
// The remote configuration is fetched once the SDK is initialised, and its update callbacks
// run between frames (FramePhase::BeforeFrame). A failed fetch is tried again after 10 s of the
// engine's real time, then after twice as long each time, at most 5 minutes; one log line per
// failure.
// Trace: each call {"ev":"sdk","sdk":"analytics","call":…,"args":[…]} (the app key shows as
// "<set>" or "<empty>"), each notification {"ev":"sdk-note","sdk":"analytics","note":…}.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics_sdk/analytics_backend.h"
#include "platform/analytics_sdk/analytics_events.h"
#include "platform/analytics_sdk/remote_config.h"
#include "platform/engine/engine.h"

namespace engine {

// Names one registered update callback; 0 is none.
struct RemoteConfigSubscription {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Analytics final : public EngineService, public FrameSystem {
 public:
  // Joins engine's before-frame phase; starts with a RecordingAnalytics, so nothing leaves the
  // process until the app installs a LocalAnalytics.
  explicit Analytics(Engine& engine);
  ~Analytics() override;
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // Replaces the backend (null: a new RecordingAnalytics); returns it, owned here until the
  // next call. Remote values already received stay.
  AnalyticsBackend& SetBackend(std::unique_ptr<AnalyticsBackend> backend);
  // The backend now installed; the reference lives until the next SetBackend.
  AnalyticsBackend& backend() { return *backend_; }

  // Starts initialising. appKey is a secret: it goes to the backend and nowhere else.
  void Initialize(const std::string& appId, const std::string& appKey);
  // The initialisation-finished indicator: false before, and again if the session is lost.
  bool IsInitialized();

  void SendCustomEvent(const std::string& name);
  void SendCustomEvent(const std::string& name, const EventParameters& parameters);
  void SendProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage);
  void SendProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                            const std::string& value);
  void SendAdEvent(AnalyticsAdType type, const std::string& location, const std::string& adId,
                   const std::string& provider);
  // amount: in currency's units.
  void SendPurchaseEvent(const std::string& store, const std::string& currency, float amount,
                         const std::string& itemId, const std::string& category);

  // Asks for the remote configuration (fetched once initialised) and registers onUpdated
  // (may be null), which then runs between frames every time new values have arrived, until
  // removed. It must not outlive what it captures.
  RemoteConfigSubscription RequestRemoteConfig(std::function<void()> onUpdated);
  bool RemoveRemoteConfigCallback(RemoteConfigSubscription subscription);
  // Whether remote values have arrived (they stay until the next fetch brings new ones).
  bool HasRemoteValues();
  // The remote value of key as text, or fallback when there are none or key has none.
  std::string RemoteValue(const std::string& key, const std::string& fallback);

  // Moves the backend on, starts a wanted fetch, runs the update callbacks (before-frame only).
  void RunPhase(FramePhase phase, float dt) override;

 private:
  struct Callback {
    std::uint64_t id;
    std::shared_ptr<const std::function<void()>> fn;  // shared: a delivery keeps it alive while it runs
  };
  void Send(const AnalyticsEvent& event);
  void Note(std::string_view note);
  void Apply(RemoteConfigAnswer answer);

  Engine& engine_;
  std::unique_ptr<AnalyticsBackend> backend_;
  std::vector<std::unique_ptr<AnalyticsBackend>> retired_;  // until the next frame, as one may be mid-call
  std::vector<Callback> callbacks_;
  std::uint64_t nextId_ = 1;
  bool wasInitialized_ = false;
  bool fetchWanted_ = false;
  bool fetching_ = false;
  bool droppedLogged_ = false;
  bool hasValues_ = false;
  RemoteValues values_;
  std::optional<double> retryAt_;  // the engine's real time of the next try after a failure
  double retryDelay_;
};

}  // namespace engine
