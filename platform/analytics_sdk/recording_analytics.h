#pragma once
// The analytics backend of tests (and of runs before the app installs another): it keeps
// every call it gets, and answers remote-configuration fetches with what the test gives it.
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics_sdk/analytics_backend.h"

namespace engine {

class Engine;

class RecordingAnalytics final : public AnalyticsBackend {
 public:
  // Makes one and hands it to the engine's Analytics; the reference lives until the next SetBackend.
  static RecordingAnalytics& Install(Engine& engine);

  struct InitializeCall {
    std::string appId;
    bool keyGiven = false;  // the key itself is not kept
  };
  // What was recorded, in order; the references live as long as the fake and grow with it.
  const std::vector<InitializeCall>& initializeCalls() const { return initializeCalls_; }
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  // Fetches of the remote configuration asked for so far.
  int fetches() const { return fetches_; }

  // When on (the default), initialisation finishes at the next Advance after Initialize.
  void SetInitializeAtOnce(bool atOnce) { initializeAtOnce_ = atOnce; }
  // Forces the indicator (true: finished; false: the session was lost).
  void SetInitialized(bool initialized) { initialized_ = initialized, initializing_ = false; }
  // Every later fetch is answered, at the next Advance, with these values; until set, fetches
  // wait for Answer.
  void PrepareRemoteValues(RemoteValues values);
  // Answers the fetches waiting now, at the next Advance. False when none is waiting.
  bool Answer(RemoteConfigAnswer answer);

  void Initialize(const std::string& appId, const std::string& appKey) override;
  bool initialized() const override { return initialized_; }
  void Send(const AnalyticsEvent& event) override { events_.push_back(event); }
  void FetchRemoteConfig() override;
  void Advance(std::vector<RemoteConfigAnswer>& out) override;

 private:
  std::vector<InitializeCall> initializeCalls_;
  std::vector<AnalyticsEvent> events_;
  int fetches_ = 0;
  int waiting_ = 0;  // fetches not yet answered
  bool initializeAtOnce_ = true;
  bool initializing_ = false;
  bool initialized_ = false;
  std::optional<RemoteValues> prepared_;
  std::vector<RemoteConfigAnswer> outbox_;
};

}  // namespace engine
