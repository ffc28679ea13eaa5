/*
 * Imitates an ad network inside the process, with no threads or timers of its own. Calls change
 * the state of units_ and showing_ or queue notices in outbox_; time passes only in Advance, which
 * moves initialisation, then each unit, then the full-screen advertisement, and finally hands over
 * the outbox. The front end reads fullScreen and views, and answers with Close and the click
 * methods, whose effects also come out of the next Advance. Settings supply delays, fill rate and
 * faults.
 */
#include "platform/ads_sdk/simulated_ad_network.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/ads_sdk/ad_mediation.h"
#include "platform/engine/engine.h"

namespace engine {
namespace {

// Frame times add up in steps of 1/60: a due time reached up to rounding counts as reached.
constexpr double kEpsilon = 1e-9;

// Notice copies this figure into the info of each advertisement notice, not just RevenuePaid, so
// revenue should be added up on that note alone.
double RevenueOf(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return 0.01;
    case AdFormat::Rewarded: return 0.02;
    case AdFormat::AppOpen: return 0.005;
    case AdFormat::Banner: return 0.0005;
    case AdFormat::MRec: return 0.001;
  }
  return 0;
}

// Placeholder colours, so that a refreshed view looks different.
constexpr std::array<Color, 4> kViewColours = {
    Color{0.85f, 0.55f, 0.2f}, Color{0.25f, 0.55f, 0.8f}, Color{0.35f, 0.7f, 0.4f}, Color{0.7f, 0.35f, 0.65f}};

}  // namespace

// The seed is read from settings_, since the parameter has been moved from; settings_ must
// therefore be initialised before random_.
SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine, SimulatedAdSettings settings)
    : engine_(engine), settings_(std::move(settings)), random_(settings_.seed) {}

SimulatedAdNetwork& SimulatedAdNetwork::Install(Engine& engine, SimulatedAdSettings settings) {
  // The cast holds because SetNetwork returns the very object passed in. AdMediation owns it, so
  // the reference must not be used after another SetNetwork.
  return static_cast<SimulatedAdNetwork&>(
      engine.Service<AdMediation>().SetNetwork(std::make_unique<SimulatedAdNetwork>(engine, std::move(settings))));
}

// ---------------------------------------------------------------------------------------
// Front end and tests.

std::optional<FullScreenAdState> SimulatedAdNetwork::fullScreen() const {
  // Between Show and the next Advance nothing counts as on screen, so Close and ClickFullScreen
  // refuse, although a second Show is already turned down.
  if (!showing_ || showing_->phase == Phase::Opening) return std::nullopt;
  FullScreenAdState state;
  state.format = showing_->format;
  state.adUnitId = showing_->adUnitId;
  // With endsAt 12 and a clock at 9.5 this gives 2.5. The clamp covers a clock that has passed
  // endsAt before Advance has moved the phase to Ended.
  state.secondsLeft = showing_->phase == Phase::Ended ? 0 : std::max(0.0, showing_->endsAt - engine_.realtime());
  state.closable = showing_->phase == Phase::Ended;
  state.rewarded = showing_->format == AdFormat::Rewarded;
  state.rewardEarned = showing_->rewardEarned;
  return state;
}

std::vector<AdViewState> SimulatedAdNetwork::views() const {
  std::vector<AdViewState> out;
  for (const Unit& unit : units_) {
    if (unit.isView) out.push_back(unit.view);
  }
  return out;
}

std::optional<AdViewState> SimulatedAdNetwork::view(AdFormat format, const std::string& adUnitId) const {
  const Unit* unit = Find(format, adUnitId);
  if (!unit || !unit->isView) return std::nullopt;
  return unit->view;
}

// Only records the wish; AdvanceShowing carries it out. It is accepted during the countdown too,
// and a rewarded advertisement closed that early earns no reward.
bool SimulatedAdNetwork::Close() {
  if (!fullScreen()) return false;
  showing_->closeRequested = true;
  return true;
}

bool SimulatedAdNetwork::ClickFullScreen() {
  if (!fullScreen()) return false;
  outbox_.push_back(Notice(showing_->format, showing_->adUnitId, AdNote::Clicked));
  return true;
}

bool SimulatedAdNetwork::ClickView(AdFormat format, const std::string& adUnitId) {
  const Unit* unit = Find(format, adUnitId);
  if (!unit || !unit->isView || !unit->view.drawn()) return false;
  // One click plays the whole sequence, so all three notices arrive in the same frame.
  for (AdNote note : {AdNote::Clicked, AdNote::Expanded, AdNote::Collapsed}) {
    outbox_.push_back(Notice(format, adUnitId, note));
  }
  return true;
}

std::vector<PendingAdLoad> SimulatedAdNetwork::pendingLoads() const {
  std::vector<PendingAdLoad> out;
  for (const Unit& unit : units_) {
    if (unit.loading && !unit.completed) out.push_back({unit.format, unit.adUnitId});
  }
  return out;
}

// Overrides the fill drawn when the load began, and works once per load. With manualLoads this is
// what lets the load finish at the next Advance; otherwise the load still waits for its due time.
bool SimulatedAdNetwork::CompleteLoad(AdFormat format, const std::string& adUnitId, bool filled) {
  Unit* unit = Find(format, adUnitId);
  if (!unit || !unit->loading || unit->completed) return false;
  unit->completed = true;
  unit->filled = filled;
  return true;
}

// ---------------------------------------------------------------------------------------
// Calls from AdMediation.

void SimulatedAdNetwork::Initialize() {
  if (initialized_) {
    outbox_.push_back(Notice(AdFormat::Interstitial, "", AdNote::SdkInitialized));
    return;
  }
  initRequested_ = true;
  // A negative initAt_ means no wait is running, so a repeated call does not restart the delay. If
  // the network is out of reach, AdvanceInitialization starts the wait later.
  if (initAt_ < 0 && Reachable()) initAt_ = engine_.realtime() + settings_.initDelay;
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
  if (!IsFullScreen(format)) return;  // views load by themselves
  Unit& unit = FindOrAdd(format, adUnitId);
  // Such a repeated Load brings no notice of its own, so a caller should not wait for one per
  // call.
  if (unit.loading || unit.ready) return;  // one advertisement per unit
  if (!initialized_) {
    AdNotice notice = Notice(format, adUnitId, AdNote::LoadFailed);
    notice.error = {AdErrorCode::NotInitialized, "the SDK is not initialised"};
    outbox_.push_back(std::move(notice));
    return;
  }
  StartLoad(unit, engine_.realtime());
}

bool SimulatedAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
  const Unit* unit = Find(format, adUnitId);
  return unit && unit->ready;
}

void SimulatedAdNetwork::Show(AdFormat format, const std::string& adUnitId) {
  if (!IsFullScreen(format)) return;
  Unit* unit = Find(format, adUnitId);
  AdError error;
  // The first matching cause is the one reported. A refused Show leaves a loaded advertisement
  // ready for another try.
  if (!initialized_) {
    error = {AdErrorCode::NotInitialized, "the SDK is not initialised"};
  } else if (showing_) {
    error = {AdErrorCode::AlreadyShowing, "another advertisement is on screen"};
  } else if (!unit || !unit->ready) {
    error = {AdErrorCode::NotReady, "no advertisement is loaded"};
  }
  if (error.code != AdErrorCode::None) {
    AdNotice notice = Notice(format, adUnitId, AdNote::DisplayFailed);
    notice.error = std::move(error);
    outbox_.push_back(std::move(notice));
    return;
  }
  // Used up from here, even if displaying then fails. Since the unit is no longer ready, its next
  // advertisement can load while this one is on screen.
  unit->ready = false;
  showing_ = Showing{format, adUnitId};
}

void SimulatedAdNetwork::CreateView(AdFormat format, const std::string& adUnitId,
                                    const AdViewConfiguration& configuration) {
  if (IsFullScreen(format)) return;
  Unit& unit = FindOrAdd(format, adUnitId);
  // A new view: hidden, empty, loading as soon as the SDK allows.
  unit.isView = true;
  // Making a view again abandons a load in progress; no notice follows for it.
  unit.loading = unit.completed = unit.ready = false;
  // Due at once, but Advance holds the load back until the SDK is initialised.
  unit.nextLoad = engine_.realtime();
  AdViewState& view = unit.view;
  view = AdViewState{};
  view.format = format;
  view.adUnitId = adUnitId;
  view.anchor = configuration.anchor;
  view.adaptive = format == AdFormat::Banner && configuration.adaptive;
  view.width = format == AdFormat::Banner ? 320.0f : 300.0f;
  view.height = format == AdFormat::Banner ? 50.0f : 250.0f;
}

void SimulatedAdNetwork::SetExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                                           const std::string& value) {
  Unit* unit = Find(format, adUnitId);
  if (!unit || !unit->isView) return;
  // Other keys are ignored, and any value but exactly "true" switches adaptive off. The view must
  // exist already, and CreateView sets the flag afresh.
  if (key == "adaptive_banner" && format == AdFormat::Banner) unit->view.adaptive = value == "true";
}

void SimulatedAdNetwork::SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible) {
  // Hidden views go on loading and refreshing; visibility matters in FinishLoad, which reports
  // revenue only for a visible one.
  if (Unit* unit = Find(format, adUnitId); unit && unit->isView) unit->view.visible = visible;
}

// ---------------------------------------------------------------------------------------
// Time.

void SimulatedAdNetwork::Advance(double now, std::vector<AdNotice>& out) {
  // One reading per frame, taken before anything else (the reading calls out of the network).
  const bool reachable = Reachable();
  // Comes before the units, so a waiting view can start loading in the very frame initialisation
  // completes.
  AdvanceInitialization(now, reachable);
  for (Unit& unit : units_) {
    // A negative nextLoad means nothing is scheduled. The loading test keeps a view whose time has
    // passed from starting again each frame.
    if (unit.isView && initialized_ && !unit.loading && unit.nextLoad >= 0 && now + kEpsilon >= unit.nextLoad) {
      StartLoad(unit, now);
    }
    // Checked right after the start, so a load with zero latency finishes in the same frame.
    if (unit.loading && (settings_.manualLoads ? unit.completed : now + kEpsilon >= unit.due)) FinishLoad(unit, now, reachable);
  }
  AdvanceShowing(now);
  // Notices queued by calls since the last frame come first, followed by those of this Advance.
  for (AdNotice& notice : outbox_) out.push_back(std::move(notice));
  outbox_.clear();
}

// Losing the connection discards the time already waited: with a delay of 0.5 begun at 10, lost at
// 10.3 and back at 12, initialisation completes at 12.5.
void SimulatedAdNetwork::AdvanceInitialization(double now, bool reachable) {
  if (!initRequested_ || initialized_) return;
  if (!reachable) {
    initAt_ = -1;  // the wait starts again once the network is back
    return;
  }
  if (initAt_ < 0) initAt_ = now + settings_.initDelay;
  if (now + kEpsilon < initAt_) return;
  initialized_ = true;
  outbox_.push_back(Notice(AdFormat::Interstitial, "", AdNote::SdkInitialized));
}

void SimulatedAdNetwork::StartLoad(Unit& unit, double now) {
  unit.loading = true;
  unit.completed = false;
  // Drawn at the start, so the random sequence follows the order in which loads begin, whatever
  // order they end in.
  unit.filled = Fills();
  unit.due = now + settings_.loadLatency;
}

// Reachability counts at the end of a load, not at its start. An injected fault outranks a lost
// connection, which outranks a missing fill.
void SimulatedAdNetwork::FinishLoad(Unit& unit, double now, bool reachable) {
  unit.loading = unit.completed = false;
  AdError error;
  if (settings_.faults.loadFailure) {
    error = {AdErrorCode::LoadFailed, "the network failed to load an advertisement"};
  } else if (!reachable) {
    error = {AdErrorCode::NetworkError, "the network cannot be reached"};
  } else if (!unit.filled) {
    error = {AdErrorCode::NoFill, "no advertisement to show"};
  }
  const bool ok = error.code == AdErrorCode::None;
  AdNotice notice = Notice(unit.format, unit.adUnitId, ok ? AdNote::Loaded : AdNote::LoadFailed);
  notice.error = std::move(error);
  outbox_.push_back(std::move(notice));
  if (!unit.isView) {
    unit.ready = ok;
    return;
  }
  // Set after failures as well, so a failed view tries again: with an interval of 30, a load
  // ending at 12 is followed by one starting at 42. Without an interval the view loads once.
  unit.nextLoad = settings_.refreshInterval > 0 ? now + settings_.refreshInterval : -1;
  if (!ok) return;  // a view keeps showing what it had
  unit.view.loaded = true;
  // The counter is shared by all views and wraps after four colours.
  unit.view.colour = kViewColours[colourIndex_++ % kViewColours.size()];
  // Paid per load of a visible view. Showing a view later brings no payment until its next
  // refresh.
  if (unit.view.visible) outbox_.push_back(Notice(unit.format, unit.adUnitId, AdNote::RevenuePaid));
}

// Takes an advertisement from Opening through Counting to Ended, and removes it once closing is
// requested.
void SimulatedAdNetwork::AdvanceShowing(double now) {
  if (!showing_) return;
  Showing& s = *showing_;
  if (s.phase == Phase::Opening) {
    if (settings_.faults.displayFailure) {
      AdNotice notice = Notice(s.format, s.adUnitId, AdNote::DisplayFailed);
      notice.error = {AdErrorCode::DisplayFailed, "the advertisement could not be shown"};
      outbox_.push_back(std::move(notice));
      showing_.reset();
      return;
    }
    // Handlers may run inside this call. A Show from one is refused because showing_ is still set,
    // which also keeps the reference s valid.
    PauseApp(true);
    outbox_.push_back(Notice(s.format, s.adUnitId, AdNote::Displayed));
    outbox_.push_back(Notice(s.format, s.adUnitId, AdNote::RevenuePaid));
    s.phase = Phase::Counting;
    s.endsAt = now + settings_.countdown;
  }
  // A close request skips this step, so the advertisement goes without rewardEarned being set.
  // With a countdown of 5 begun at 10, the end is reached at 15.
  if (s.phase == Phase::Counting && !s.closeRequested && now + kEpsilon >= s.endsAt) {
    s.phase = Phase::Ended;
    if (s.format == AdFormat::Rewarded) {
      s.rewardEarned = true;
      if (!settings_.faults.lateReward) Reward(s);
    }
    // Closed a frame later, as by a hand: the reward is heard while the card is still up.
    if (settings_.autoClose) s.closeRequested = true;
    return;
  }
  if (!s.closeRequested) return;
  // Kept as a copy, since s refers into showing_ and is gone after the reset. The reset precedes
  // PauseApp so that a Show made by a resume handler is not refused as AlreadyShowing.
  const Showing closed = std::move(s);
  showing_.reset();
  PauseApp(false);
  outbox_.push_back(Notice(closed.format, closed.adUnitId, AdNote::Hidden));
  // With lateReward the reward follows Hidden; otherwise it was queued when the countdown ended.
  if (closed.rewardEarned && settings_.faults.lateReward) Reward(closed);
}

// Both faults act here: noReward drops the notice although rewardEarned stays set, and
// doubleReward queues it twice in the same frame.
void SimulatedAdNetwork::Reward(const Showing& showing) {
  if (settings_.faults.noReward) return;
  AdNotice notice = Notice(showing.format, showing.adUnitId, AdNote::RewardReceived);
  notice.reward = {"Reward", 1};
  outbox_.push_back(notice);
  if (settings_.faults.doubleReward) outbox_.push_back(notice);
}

void SimulatedAdNetwork::PauseApp(bool paused) {
  // A notifyPause callback takes the engine's place; the engine is then not told by this class.
  if (settings_.notifyPause) {
    settings_.notifyPause(paused);
  } else {
    engine_.NotifyApplicationPause(paused);
  }
}

// ---------------------------------------------------------------------------------------

SimulatedAdNetwork::Unit* SimulatedAdNetwork::Find(AdFormat format, const std::string& adUnitId) {
  for (Unit& unit : units_) {
    // Format and id together form the key, so the same id under two formats names two separate
    // units.
    if (unit.format == format && unit.adUnitId == adUnitId) return &unit;
  }
  return nullptr;
}

const SimulatedAdNetwork::Unit* SimulatedAdNetwork::Find(AdFormat format, const std::string& adUnitId) const {
  // The cast is sound because the other overload changes nothing; the result is const again for
  // the caller.
  return const_cast<SimulatedAdNetwork*>(this)->Find(format, adUnitId);
}

SimulatedAdNetwork::Unit& SimulatedAdNetwork::FindOrAdd(AdFormat format, const std::string& adUnitId) {
  if (Unit* unit = Find(format, adUnitId)) return *unit;
  Unit unit;
  unit.format = format;
  unit.adUnitId = adUnitId;
  // Keeps the unit unscheduled until CreateView gives it a time.
  unit.nextLoad = -1;
  units_.push_back(std::move(unit));
  return units_.back();
}

// Without a callback the network counts as reachable.
bool SimulatedAdNetwork::Reachable() const { return !settings_.reachable || settings_.reachable(); }

// The draw lies from 0 up to but not including 1, so a rate of 1 fills each load and 0 fills none.
// At 0.25, a draw of 4194303 fills and 4194304 does not.
bool SimulatedAdNetwork::Fills() {
  // 24 random bits: the same seed fills the same loads with every standard library.
  return static_cast<double>(random_() >> 8) * (1.0 / 16777216.0) < settings_.fillRate;
}

AdNotice SimulatedAdNetwork::Notice(AdFormat format, const std::string& adUnitId, AdNote note) const {
  AdNotice notice;
  notice.format = format;
  notice.note = note;
  notice.adUnitId = adUnitId;
  if (note != AdNote::SdkInitialized) {
    notice.info = {adUnitId, std::string(FormatName(format)), "Simulated", "", RevenueOf(format)};
  }
  return notice;
}

}  // namespace engine
