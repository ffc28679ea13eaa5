/*
 * Lets a test decide when things happen: calls are recorded at once, while configuration answers
 * collect in an outbox and come out only in Advance. A fetch is either answered from the prepared
 * values or counted as waiting until Answer is called.
 */
#include "platform/analytics_sdk/recording_analytics.h"

#include <utility>

#include "platform/analytics_sdk/analytics.h"

namespace engine {

RecordingAnalytics& RecordingAnalytics::Install(Engine& engine) {
  return static_cast<RecordingAnalytics&>(engine.Service<Analytics>().SetBackend(std::make_unique<RecordingAnalytics>()));
}

void RecordingAnalytics::Initialize(const std::string& appId, const std::string& appKey) {
  initializeCalls_.push_back({appId, !appKey.empty()});
  // With at-once off, initialisation stays unfinished until SetInitialized(true).
  if (!initialized_) initializing_ = initializeAtOnce_;
}

void RecordingAnalytics::PrepareRemoteValues(RemoteValues values) { prepared_ = std::move(values); }

bool RecordingAnalytics::Answer(RemoteConfigAnswer answer) {
  if (waiting_ == 0) return false;
  // Every waiting fetch gets its own copy: with 3 waiting, one call queues 3 answers.
  for (; waiting_ > 0; --waiting_) outbox_.push_back(answer);
  return true;
}

void RecordingAnalytics::FetchRemoteConfig() {
  ++fetches_;
  if (prepared_) {
    outbox_.push_back({true, *prepared_, "", {}});
  } else {
    ++waiting_;
  }
}

void RecordingAnalytics::Advance(std::vector<RemoteConfigAnswer>& out) {
  if (initializing_) initialized_ = true, initializing_ = false;
  for (RemoteConfigAnswer& answer : outbox_) out.push_back(std::move(answer));
  outbox_.clear();
}

}  // namespace engine
