#pragma once
// An ad network that runs inside the game: loads take a latency and fill by chance (seeded),
// faults can be injected, full-screen advertisements are placeholder cards with a countdown
// and a close button, banners and medium rectangles are placeholder views at their anchors.
//
// A full-screen showing, all between frames: the app is paused and Displayed, RevenuePaid
// are sent; the countdown runs in real time; at its end a rewarded one sends RewardReceived;
// Close() (or, with autoclose, the frame after the end) resumes the app and sends Hidden.
//
// What a front end draws comes from fullScreen() and views() (SimulatedAdScreen draws them in
// the window); it calls Close() for the close button and Click*() for a tap on an advertisement.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_network.h"
#include "platform/ads_sdk/simulated_ad_settings.h"
#include "platform/engine/math.h"

namespace engine {

class Engine;

// The "Advertisement" card over the whole screen.
struct FullScreenAdState {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  double secondsLeft = 0;     // of the countdown, real seconds; 0 once it has ended
  bool closable = false;      // the countdown has ended: the card shows its close button
  bool rewarded = false;      // the card promises a reward at the end of the countdown
  bool rewardEarned = false;  // the countdown ran out on a rewarded card
};

// A banner strip or a medium rectangle.
struct AdViewState {
  AdFormat format = AdFormat::Banner;
  std::string adUnitId;
  AdViewPosition anchor = AdViewPosition::BottomCenter;
  bool adaptive = false;  // a banner that spans the screen's width
  bool visible = false;   // asked to be shown
  bool loaded = false;    // has an advertisement to show
  float width = 0;        // points (320 x 50 banner, 300 x 250 rectangle); an adaptive banner spans the screen
  float height = 0;
  Color colour;           // of the placeholder; changes with every advertisement loaded
  bool drawn() const { return visible && loaded; }
};

// A load that has not finished (in manual mode, until CompleteLoad).
struct PendingAdLoad {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
};

class SimulatedAdNetwork final : public AdNetwork {
 public:
  // engine: whose real time and app pause the network uses; it must outlive the network.
  SimulatedAdNetwork(Engine& engine, SimulatedAdSettings settings);
  // Makes one and hands it to the engine's AdMediation; the reference lives until the next SetNetwork.
  static SimulatedAdNetwork& Install(Engine& engine, SimulatedAdSettings settings = {});

  // --- what a front end draws (copies, current until the next frame) ---
  std::optional<FullScreenAdState> fullScreen() const;
  std::vector<AdViewState> views() const;
  std::optional<AdViewState> view(AdFormat format, const std::string& adUnitId) const;
  bool debuggerOpen() const { return debuggerOpen_; }
  void CloseMediationDebugger() { debuggerOpen_ = false; }

  // The card's close button; takes effect between frames. False when no card is on screen.
  // Closing a rewarded card before its countdown ends forfeits the reward.
  bool Close();
  // A tap on the card: Clicked. False when no card is on screen.
  bool ClickFullScreen();
  // A tap on a drawn view: Clicked, Expanded, Collapsed. False when that view is not drawn.
  bool ClickView(AdFormat format, const std::string& adUnitId);

  // --- for tests ---
  const SimulatedAdSettings& settings() const { return settings_; }
  void SetFaults(const AdFaults& faults) { settings_.faults = faults; }
  void SetFillRate(double fillRate) { settings_.fillRate = fillRate; }
  std::vector<PendingAdLoad> pendingLoads() const;
  // Finishes the unit's pending load now (filled unless a load fault or no network says
  // otherwise); its notification comes out of the next Advance. False when none is pending.
  bool CompleteLoad(AdFormat format, const std::string& adUnitId, bool filled);
  bool initialized() const { return initialized_; }

  // --- AdNetwork ---
  void Initialize() override;
  void ShowMediationDebugger() override { debuggerOpen_ = true; }
  void Load(AdFormat format, const std::string& adUnitId) override;
  bool IsReady(AdFormat format, const std::string& adUnitId) const override;
  void Show(AdFormat format, const std::string& adUnitId) override;
  void CreateView(AdFormat format, const std::string& adUnitId, const AdViewConfiguration& configuration) override;
  void SetExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                         const std::string& value) override;
  void SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible) override;
  void Advance(double realtime, std::vector<AdNotice>& out) override;

 private:
  // One unit's advertisement: full-screen slot or view.
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    bool loading = false;
    bool completed = false;  // manual mode: CompleteLoad was called
    bool filled = false;     // decided when the load starts (or by CompleteLoad)
    double due = 0;          // real time the load finishes
    bool ready = false;      // full-screen: loaded and not yet shown
    // Views only:
    bool isView = false;
    AdViewState view;
    double nextLoad = 0;     // real time of the next load; negative: none
  };
  enum class Phase { Opening, Counting, Ended };
  struct Showing {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    Phase phase = Phase::Opening;
    double endsAt = 0;
    bool rewardEarned = false;
    bool closeRequested = false;
  };

  Unit* Find(AdFormat format, const std::string& adUnitId);
  const Unit* Find(AdFormat format, const std::string& adUnitId) const;
  Unit& FindOrAdd(AdFormat format, const std::string& adUnitId);
  bool Reachable() const;
  bool Fills();
  AdNotice Notice(AdFormat format, const std::string& adUnitId, AdNote note) const;
  void StartLoad(Unit& unit, double now);
  void FinishLoad(Unit& unit, double now, bool reachable);
  void AdvanceInitialization(double now, bool reachable);
  void AdvanceShowing(double now);
  void Reward(const Showing& showing);
  void PauseApp(bool paused);

  Engine& engine_;
  SimulatedAdSettings settings_;
  std::mt19937 random_;
  std::vector<AdNotice> outbox_;  // sent by the next Advance
  std::vector<Unit> units_;       // in the order first named
  std::optional<Showing> showing_;
  bool initRequested_ = false;
  bool initialized_ = false;
  double initAt_ = -1;  // real time initialisation completes; negative: not counting
  bool debuggerOpen_ = false;
  unsigned colourIndex_ = 0;
};

}  // namespace engine
