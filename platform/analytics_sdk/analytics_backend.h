#pragma once
// Where the analytics seam's events and remote configuration go: the local backend (a JSON
// lines file and a configuration file or address) or the recording fake. Analytics is its
// only caller, on the main thread.
#include <string>
#include <vector>

#include "platform/analytics_sdk/analytics_events.h"
#include "platform/analytics_sdk/remote_config.h"

namespace engine {

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;

  // Starts initialising. appKey is a secret: a backend may hand it to its service, and never
  // logs, stores or writes it anywhere.
  virtual void Initialize(const std::string& appId, const std::string& appKey) = 0;
  // The initialisation-finished indicator; it may turn false again (the session was lost).
  virtual bool initialized() const = 0;
  // Sends one event (only called while initialized).
  virtual void Send(const AnalyticsEvent& event) = 0;
  // Starts one fetch of the remote configuration (only called while initialized); its answer
  // comes out of a later Advance.
  virtual void FetchRemoteConfig() = 0;
  // Once per frame, between frames: moves on and appends the answers of finished fetches to out.
  virtual void Advance(std::vector<RemoteConfigAnswer>& out) = 0;
};

}  // namespace engine
