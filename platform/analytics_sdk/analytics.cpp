/*
 * Traces each game call when tracing is on and passes it to the installed backend, with events
 * going through one gate that drops them while the backend is not initialised. Remote
 * configuration moves by flags: a request only sets fetchWanted_, and RunPhase turns it into at
 * most one running fetch, marked by fetching_. Answers come out of the backend's Advance in a
 * later frame and go to Apply, which either stores the values and runs the callbacks or sets
 * retryAt_ for another try. RunPhase has to be called each frame, or no initialisation, answer or
 * retry is noticed.
 */
#include "platform/analytics_sdk/analytics.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/analytics_sdk/recording_analytics.h"
#include "platform/engine/log.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {

// The wait doubles after each failure up to the limit: 10, 20, 40, 80, 160, then 300 s, as 320 is
// cut down.
constexpr double kFirstRetrySeconds = 10;
constexpr double kLongestRetrySeconds = 300;

// Invalid UTF-8 in a game text must not stop the trace line: it is replaced.
std::string Dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// An absent result leaves the field out, while a false or empty result is still written.
void TraceCall(Engine& engine, std::string_view call, const nlohmann::json& args,
               std::optional<nlohmann::json> result = std::nullopt) {
  Trace* trace = engine.trace();
  if (!trace) return;
  Trace::Line line = trace->Event("sdk");
  line.Str("sdk", "analytics").Str("call", call).Raw("args", Dump(args));
  if (result) line.Raw("result", Dump(*result));
}

// A call without arguments, asked every few seconds: its empty list is made only when traced.
void TraceCallWithoutArgs(Engine& engine, std::string_view call, std::optional<nlohmann::json> result = std::nullopt) {
  if (engine.trace()) TraceCall(engine, call, nlohmann::json::array(), std::move(result));
}

}  // namespace

Analytics::Analytics(Engine& engine)
    : engine_(engine), backend_(std::make_unique<RecordingAnalytics>()), retryDelay_(kFirstRetrySeconds) {
  // The engine now refers to this object, so the destructor has to take it out again before the
  // members go.
  engine_.AddSystem(FramePhase::BeforeFrame, *this);
}

Analytics::~Analytics() { engine_.RemoveSystem(*this); }

AnalyticsBackend& Analytics::SetBackend(std::unique_ptr<AnalyticsBackend> backend) {
  // The old backend is parked instead of destroyed because this may be called from inside its own
  // Advance. The next before-frame run frees it.
  retired_.push_back(std::exchange(backend_, backend ? std::move(backend) : std::make_unique<RecordingAnalytics>()));
  // A fetch of the old backend never answers now: ask the new one.
  if (fetching_) fetchWanted_ = true;
  // Only an answer would clear this otherwise, and with it set RunPhase would never start another
  // fetch.
  fetching_ = false;
  return *backend_;
}

void Analytics::Initialize(const std::string& appId, const std::string& appKey) {
  TraceCall(engine_, "Initialize", nlohmann::json::array({appId, appKey.empty() ? "<empty>" : "<set>"}));
  backend_->Initialize(appId, appKey);
}

bool Analytics::IsInitialized() {
  const bool initialized = backend_->initialized();
  TraceCallWithoutArgs(engine_, "IsInitialized", initialized);
  return initialized;
}

void Analytics::SendCustomEvent(const std::string& name) {
  TraceCall(engine_, "SendCustomEvent", nlohmann::json::array({name}));
  Send(CustomEvent{name, {}});
}

void Analytics::SendCustomEvent(const std::string& name, const EventParameters& parameters) {
  // Name, then keys and values in turn, in the map's key order: "win" with level=3 is traced as
  // ["win","level","3"].
  nlohmann::json args = nlohmann::json::array({name});
  for (const auto& [key, value] : parameters) {
    args.push_back(key);
    args.push_back(value);
  }
  TraceCall(engine_, "SendCustomEvent", args);
  Send(CustomEvent{name, parameters});
}

void Analytics::SendProgressionEvent(ProgressionStatus status, const std::string& environment,
                                     const std::string& stage) {
  TraceCall(engine_, "SendProgressionEvent", nlohmann::json::array({StatusName(status), environment, stage}));
  Send(ProgressionEvent{status, environment, stage, "", false});
}

void Analytics::SendProgressionEvent(ProgressionStatus status, const std::string& environment,
                                     const std::string& stage, const std::string& value) {
  TraceCall(engine_, "SendProgressionEvent", nlohmann::json::array({StatusName(status), environment, stage, value}));
  // The flag keeps an empty value apart from no value at all, which the three-argument form sends.
  Send(ProgressionEvent{status, environment, stage, value, true});
}

void Analytics::SendAdEvent(AnalyticsAdType type, const std::string& location, const std::string& adId,
                            const std::string& provider) {
  TraceCall(engine_, "SendAdEvent", nlohmann::json::array({AdTypeName(type), location, adId, provider}));
  Send(AdImpressionEvent{type, location, adId, provider});
}

void Analytics::SendPurchaseEvent(const std::string& store, const std::string& currency, float amount,
                                  const std::string& itemId, const std::string& category) {
  // The trace shows the short decimal form; the event itself keeps the float.
  TraceCall(engine_, "SendPurchaseEvent", nlohmann::json::array({store, currency, DecimalAmount(amount), itemId, category}));
  Send(PurchaseEvent{store, currency, amount, itemId, category});
}

void Analytics::Send(const AnalyticsEvent& event) {
  if (backend_->initialized()) {
    backend_->Send(event);
  } else if (!droppedLogged_) {
    // Never set back, so one line is logged for the life of this object, even if the session is
    // lost and more events are dropped later.
    droppedLogged_ = true;
    Log("analytics: events sent before the SDK is initialised are dropped");
  }
}

// ---------------------------------------------------------------------------------------
// Remote configuration.

RemoteConfigSubscription Analytics::RequestRemoteConfig(std::function<void()> onUpdated) {
  TraceCallWithoutArgs(engine_, "RequestRemoteConfig");
  // Several requests before the next frame become one fetch. A request made while a fetch is
  // running stays wanted and starts another once that one is answered.
  fetchWanted_ = true;
  if (!onUpdated) return {};
  // Ids start at 1 and are not reused, so 0 stays free for a request without a callback.
  const std::uint64_t id = nextId_++;
  callbacks_.push_back({id, std::make_shared<const std::function<void()>>(std::move(onUpdated))});
  return {id};
}

bool Analytics::RemoveRemoteConfigCallback(RemoteConfigSubscription subscription) {
  TraceCall(engine_, "RemoveRemoteConfigCallback", nlohmann::json::array({subscription.id}));
  // False for id 0 or an id already removed. Erasing here during a delivery is allowed, since
  // Apply walks a copy of the list.
  return std::erase_if(callbacks_, [&](const Callback& c) { return c.id == subscription.id; }) > 0;
}

bool Analytics::HasRemoteValues() {
  TraceCallWithoutArgs(engine_, "HasRemoteValues", hasValues_);
  return hasValues_;
}

std::string Analytics::RemoteValue(const std::string& key, const std::string& fallback) {
  const auto found = values_.find(key);
  // A key that arrived with empty text gives that empty text, not the fallback.
  std::string value = hasValues_ && found != values_.end() ? found->second : fallback;
  TraceCall(engine_, "RemoteValue", nlohmann::json::array({key, fallback}), value);
  return value;
}

void Analytics::RunPhase(FramePhase phase, float) {
  if (phase != FramePhase::BeforeFrame) return;
  // Done before anything else runs, so a backend replaced during this frame survives until the
  // next one.
  retired_.clear();
  std::vector<RemoteConfigAnswer> answers;
  backend_->Advance(answers);
  const bool initialized = backend_->initialized();
  // Only a change is noted, not the state of each frame.
  if (initialized != wasInitialized_) {
    wasInitialized_ = initialized;
    Note(initialized ? "initialized" : "initialization-lost");
  }
  for (RemoteConfigAnswer& answer : answers) Apply(std::move(answer));
  if (retryAt_ && engine_.realtime() >= *retryAt_) {
    retryAt_.reset();
    fetchWanted_ = true;
  }
  // The indicator is asked again here, as a callback run by Apply may have installed another
  // backend since it was read above.
  if (fetchWanted_ && !fetching_ && backend_->initialized()) {
    fetchWanted_ = false;
    fetching_ = true;
    // A fetch the game asked for takes the place of a waiting retry; otherwise the retry would
    // fetch a second time.
    retryAt_.reset();
    Note("remote-config-requested");
    backend_->FetchRemoteConfig();
  }
}

void Analytics::Apply(RemoteConfigAnswer answer) {
  fetching_ = false;
  // A failure leaves the values received before in place and runs no callback.
  if (!answer.ok) {
    std::string line = "analytics: no remote configuration: " + answer.error;
    if (!answer.permanent) {
      // The delay is logged and used before it is doubled: the first failure says 10 s, and the
      // next one 20 s. A permanent failure sets no retry, so only a new request or a new backend
      // leads to another fetch.
      line += "; trying again in " + std::to_string(static_cast<int>(retryDelay_)) + " s";
      retryAt_ = engine_.realtime() + retryDelay_;
      retryDelay_ = std::min(retryDelay_ * 2, kLongestRetrySeconds);
    }
    Log(line);
    Note("remote-config-failed");
    return;
  }
  retryDelay_ = kFirstRetrySeconds;
  for (const std::string& skipped : answer.skipped) Log("analytics: remote configuration: skipped " + skipped);
  values_ = std::move(answer.values);
  hasValues_ = true;
  Note("remote-config-updated");
  // Callbacks may add or remove others while they run. One added now is not in the copy and waits
  // for the next update; one that removes itself is kept alive by the copy's shared pointer.
  std::vector<Callback> batch = callbacks_;
  for (const Callback& c : batch) {
    const bool stillThere = std::any_of(callbacks_.begin(), callbacks_.end(), [&](const Callback& x) { return x.id == c.id; });
    if (!stillThere) continue;  // removed by an earlier callback of this update
    // An exception stops here, so the remaining callbacks still run and RunPhase gets to its fetch
    // step.
    try {
      (*c.fn)();
    } catch (const std::exception& error) {
      Log(std::string("analytics: a remote configuration callback threw: ") + error.what());
    } catch (...) {
      Log("analytics: a remote configuration callback threw");
    }
  }
}

void Analytics::Note(std::string_view note) {
  if (Trace* trace = engine_.trace()) trace->Event("sdk-note").Str("sdk", "analytics").Str("note", note);
}

}  // namespace engine
