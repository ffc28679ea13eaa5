/*
 * Passes the game's ad calls to the installed network and hands the network's notices back to
 * whoever subscribed. Calls go straight down and are written to the trace on the way, while
 * results travel back separately: RunPhase advances the network, takes the notices it appends and
 * gives them one by one to Deliver. Both kinds of subscription share entries_ and one id counter.
 * Replacing the network leaves entries_ untouched, so handlers stay subscribed across the swap.
 */
#include "platform/ads_sdk/ad_mediation.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <variant>

#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/engine/log.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {

using TraceArg = std::variant<std::string_view, double>;

// Builds a JSON array by hand: a unit "u1" and the number 2 give ["u1",2], and an empty list gives
// []. The text arguments are views, so their strings must last until the call returns.
std::string JsonArray(std::initializer_list<TraceArg> args) {
  std::string out = "[";
  for (const TraceArg& arg : args) {
    // The size is 1 while only the opening bracket is there, so the first element gets no comma.
    if (out.size() > 1) out += ',';
    if (const auto* text = std::get_if<std::string_view>(&arg)) {
      AppendJsonString(out, *text);
    } else {
      AppendJsonNumber(out, std::get<double>(arg));
    }
  }
  return out + "]";
}

// Writes one "sdk" event, or nothing when tracing is off. The "result" member appears only when a
// result is passed, which the readiness queries do.
void TraceCall(Engine& engine, std::string_view call, std::initializer_list<TraceArg> args,
               std::optional<bool> result = std::nullopt) {
  Trace* trace = engine.trace();
  if (!trace) return;
  Trace::Line line = trace->Event("sdk");
  line.Str("sdk", "ads").Str("call", call).Raw("args", JsonArray(args));
  if (result) line.Bool("result", *result);
}

// Gives names such as "rewarded.hidden", shared by the trace and the log. SdkInitialized stands
// without a format, because the one its notice carries is just a filler.
std::string NoteLabel(const AdNotice& notice) {
  if (notice.note == AdNote::SdkInitialized) return std::string(NoteName(notice.note));
  return std::string(FormatName(notice.format)) + "." + std::string(NoteName(notice.note));
}

}  // namespace

// Registers itself with the engine by reference, so the object must not move, and the destructor
// has to undo the registration.
AdMediation::AdMediation(Engine& engine)
    : engine_(engine), network_(std::make_unique<SimulatedAdNetwork>(engine, SimulatedAdSettings{})) {
  engine_.AddSystem(FramePhase::BeforeFrame, *this);
}

AdMediation::~AdMediation() { engine_.RemoveSystem(*this); }

AdNetwork& AdMediation::SetNetwork(std::unique_ptr<AdNetwork> network) {
  // The old network is parked in retired_ rather than destroyed, since its code may still be on
  // the call stack. Advertisements it had loaded do not carry over: readiness is asked of the new
  // one from here on.
  retired_.push_back(std::exchange(
      network_, network ? std::move(network) : std::make_unique<SimulatedAdNetwork>(engine_, SimulatedAdSettings{})));
  return *network_;
}

// ---------------------------------------------------------------------------------------

AdSubscription AdMediation::SubscribeSdkInitialized(std::function<void()> handler) {
  TraceCall(engine_, "SubscribeSdkInitialized", {});
  // An empty handler is turned down with id 0, which tests as false, and uses up no id.
  if (!handler) return {};
  const std::uint64_t id = nextId_++;
  // The format is a placeholder that Deliver does not compare for this note. The wrapper drops the
  // notice, so both kinds of handler can sit in the same list.
  entries_.push_back({id, AdFormat::Interstitial, AdNote::SdkInitialized,
                      std::make_shared<const AdHandler>([h = std::move(handler)](const AdNotice&) { h(); })});
  return {id};
}

void AdMediation::Initialize() {
  TraceCall(engine_, "Initialize", {});
  network_->Initialize();
}

void AdMediation::ShowMediationDebugger() {
  TraceCall(engine_, "ShowMediationDebugger", {});
  network_->ShowMediationDebugger();
}

void AdMediation::LoadInterstitial(const std::string& adUnitId) {
  TraceCall(engine_, "LoadInterstitial", {adUnitId});
  network_->Load(AdFormat::Interstitial, adUnitId);
}

bool AdMediation::IsInterstitialReady(const std::string& adUnitId) {
  // Asked before tracing, unlike the load and show calls, so that the answer can go into the same
  // trace line.
  const bool ready = network_->IsReady(AdFormat::Interstitial, adUnitId);
  TraceCall(engine_, "IsInterstitialReady", {adUnitId}, ready);
  return ready;
}

void AdMediation::ShowInterstitial(const std::string& adUnitId) {
  TraceCall(engine_, "ShowInterstitial", {adUnitId});
  network_->Show(AdFormat::Interstitial, adUnitId);
}

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
  TraceCall(engine_, "LoadRewardedAd", {adUnitId});
  network_->Load(AdFormat::Rewarded, adUnitId);
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) {
  const bool ready = network_->IsReady(AdFormat::Rewarded, adUnitId);
  TraceCall(engine_, "IsRewardedAdReady", {adUnitId}, ready);
  return ready;
}

void AdMediation::ShowRewardedAd(const std::string& adUnitId) {
  TraceCall(engine_, "ShowRewardedAd", {adUnitId});
  network_->Show(AdFormat::Rewarded, adUnitId);
}

void AdMediation::LoadAppOpenAd(const std::string& adUnitId) {
  TraceCall(engine_, "LoadAppOpenAd", {adUnitId});
  network_->Load(AdFormat::AppOpen, adUnitId);
}

bool AdMediation::IsAppOpenAdReady(const std::string& adUnitId) {
  const bool ready = network_->IsReady(AdFormat::AppOpen, adUnitId);
  TraceCall(engine_, "IsAppOpenAdReady", {adUnitId}, ready);
  return ready;
}

void AdMediation::ShowAppOpenAd(const std::string& adUnitId) {
  TraceCall(engine_, "ShowAppOpenAd", {adUnitId});
  network_->Show(AdFormat::AppOpen, adUnitId);
}

void AdMediation::CreateBanner(const std::string& adUnitId, const AdViewConfiguration& configuration) {
  // The configuration is traced as words, for example ["u1","bottom-center","adaptive"].
  TraceCall(engine_, "CreateBanner",
            {adUnitId, AnchorName(configuration.anchor), std::string_view(configuration.adaptive ? "adaptive" : "fixed")});
  network_->CreateView(AdFormat::Banner, adUnitId, configuration);
}

void AdMediation::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                          const std::string& value) {
  TraceCall(engine_, "SetBannerExtraParameter", {adUnitId, key, value});
  network_->SetExtraParameter(AdFormat::Banner, adUnitId, key, value);
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
  TraceCall(engine_, "ShowBanner", {adUnitId});
  network_->SetViewVisible(AdFormat::Banner, adUnitId, true);
}

void AdMediation::HideBanner(const std::string& adUnitId) {
  TraceCall(engine_, "HideBanner", {adUnitId});
  network_->SetViewVisible(AdFormat::Banner, adUnitId, false);
}

void AdMediation::CreateMRec(const std::string& adUnitId, AdViewPosition anchor) {
  TraceCall(engine_, "CreateMRec", {adUnitId, AnchorName(anchor)});
  // The rectangle is requested with adaptive off; only its anchor can be chosen.
  network_->CreateView(AdFormat::MRec, adUnitId, AdViewConfiguration{anchor, false});
}

void AdMediation::ShowMRec(const std::string& adUnitId) {
  TraceCall(engine_, "ShowMRec", {adUnitId});
  network_->SetViewVisible(AdFormat::MRec, adUnitId, true);
}

void AdMediation::HideMRec(const std::string& adUnitId) {
  TraceCall(engine_, "HideMRec", {adUnitId});
  network_->SetViewVisible(AdFormat::MRec, adUnitId, false);
}

// ---------------------------------------------------------------------------------------
// Notifications.

AdSubscription AdMediation::Subscribe(AdFormat format, AdNote note, AdHandler handler) {
  TraceCall(engine_, "Subscribe", {FormatName(format), NoteName(note)});
  if (!handler) return {};
  // Ids count up from 1, which keeps 0 free to mean "none". Entries are appended, so list order is
  // subscription order, and Deliver relies on that.
  const std::uint64_t id = nextId_++;
  entries_.push_back({id, format, note, std::make_shared<const AdHandler>(std::move(handler))});
  return {id};
}

bool AdMediation::Unsubscribe(AdSubscription subscription) {
  // The trace takes only text or doubles, so the id is converted; whole numbers stay exact up to
  // 2^53.
  TraceCall(engine_, "Unsubscribe", {static_cast<double>(subscription.id)});
  // Ids are not reused, so at most one entry goes. Id 0 matches nothing and gives false, which
  // makes unsubscribing an empty subscription harmless.
  return std::erase_if(entries_, [&](const Entry& e) { return e.id == subscription.id; }) > 0;
}

bool AdMediation::Subscribed(std::uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

void AdMediation::RunPhase(FramePhase phase, float) {
  if (phase != FramePhase::BeforeFrame) return;
  // Emptied before Advance, when a network replaced during the previous frame's Advance has
  // already returned from it. Clearing later in this phase could destroy one that was retired just
  // now.
  retired_.clear();
  arrived_.clear();
  network_->Advance(engine_.realtime(), arrived_);
  // Handlers may replace the network or subscribe: deliver from a list of our own.
  std::vector<AdNotice> batch;
  batch.swap(arrived_);
  for (const AdNotice& notice : batch) Deliver(notice);
}

// Traces the notice once, even when nobody listens, then calls the matching handlers. A handler
// subscribed during the delivery does not hear this notice, because the list of listeners is fixed
// before the first call.
void AdMediation::Deliver(const AdNotice& notice) {
  const std::string label = NoteLabel(notice);
  if (Trace* trace = engine_.trace()) {
    // The second trace argument is the reward's label or the error's message. When that is empty,
    // as for a plain Loaded, only the unit is written.
    const std::string_view detail = notice.note == AdNote::RewardReceived ? std::string_view(notice.reward.label)
                                                                         : std::string_view(notice.error.message);
    const std::string args = notice.note == AdNote::SdkInitialized ? "[]"
                             : detail.empty()                        ? JsonArray({notice.adUnitId})
                                                                     : JsonArray({notice.adUnitId, detail});
    trace->Event("sdk-note").Str("sdk", "ads").Str("note", label).Raw("args", args);
  }
  // Copied because a handler may subscribe or unsubscribe, which changes entries_ and would
  // invalidate an iteration over it.
  std::vector<Entry> listeners;
  for (const Entry& e : entries_) {
    if (e.note == notice.note && (e.note == AdNote::SdkInitialized || e.format == notice.format)) listeners.push_back(e);
  }
  for (const Entry& e : listeners) {
    if (!Subscribed(e.id)) continue;  // unsubscribed by an earlier handler of this notice
    // Exceptions end here, one handler at a time, so a throwing handler costs neither the later
    // listeners nor the remaining notices of the batch.
    try {
      (*e.handler)(notice);
    } catch (const std::exception& error) {
      Log("ads: a handler of " + label + " threw: " + error.what());
    } catch (...) {
      Log("ads: a handler of " + label + " threw");
    }
  }
}

}  // namespace engine
