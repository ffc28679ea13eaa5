// The ad mediation seam over the simulated network, on a real engine with the 60 fps virtual
// clock: initialisation, loads, full-screen showings and their faults, views, delivery between
// frames, the trace.
#include "platform/ads_sdk/ad_mediation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/engine/log.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// RecordAll pairs each of these with each note below, 5 × 10 = 50 subscriptions. A format missing
// here would go unrecorded, and the exact log comparisons could not notice it.
constexpr AdFormat kFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner,
                                 AdFormat::MRec};
// A note missing from this list would likewise never reach the log, however often it was
// delivered.
constexpr AdNote kNotes[] = {AdNote::Loaded,      AdNote::LoadFailed,     AdNote::Displayed, AdNote::DisplayFailed,
                             AdNote::Clicked,     AdNote::RevenuePaid,    AdNote::Hidden,    AdNote::RewardReceived,
                             AdNote::Expanded,    AdNote::Collapsed};

// Hears the app's pause and resume, and can act in its Update.
class AppProbe : public Behaviour {
 public:
  // Either hook may be left empty, and is then skipped. Tests can replace them at any point
  // between frames.
  std::function<void(bool paused)> onPause;
  std::function<void()> onUpdate;
  // True only while the onUpdate hook is running, so a notification handler can tell whether it
  // was called from inside a call the game made.
  bool inUpdate = false;
  void OnApplicationPause(bool paused) override {
    if (onPause) onPause(paused);
  }
  void Update() override {
    inUpdate = true;
    if (onUpdate) onUpdate();
    inUpdate = false;
  }
};

// A test holds both ends of the seam: ads is what the game calls, and the network returned by
// Network is what the test steers, by closing, clicking, completing loads or setting faults. Calls
// are followed by at least one engine frame before their notifications are looked for, since
// delivery happens between frames. Frames last 1/60 s, so the waits below can be counted in
// frames.
class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    // Pause and resume share one log with the notifications, so comparing the log also checks
    // their order against each other.
    probe.onPause = [this](bool paused) { log.push_back(paused ? "pause" : "resume"); };
  }

  // A fresh simulated network from the settings text, reachable while `reachable` is.
  SimulatedAdNetwork& Network(const std::string& text) {
    SimulatedAdSettings settings;
    // Reads the fixture's flag each time it is asked, so a test can go offline and back after the
    // network is installed.
    settings.reachable = [this] { return reachable; };
    // ApplyAdSettings answers with an empty string when it accepts the whole text, so a misspelt
    // setting fails the test here.
    EXPECT_EQ(ApplyAdSettings(text, settings), "");
    // May be called again within a test: the new network takes the old one's place, while the
    // subscriptions, which are held by ads, carry on.
    return SimulatedAdNetwork::Install(engine, std::move(settings));
  }

  // Every notification of every format goes into log as "<format>.<note>", in delivery order.
  void RecordAll() {
    // Call this once per test, since a second call would log each notification twice.
    ads.SubscribeSdkInitialized([this] { log.push_back("sdk-initialized"); });
    for (AdFormat format : kFormats) {
      for (AdNote note : kNotes) {
        ads.Subscribe(format, note, [this](const AdNotice& n) {
          log.push_back(std::string(FormatName(n.format)) + "." + std::string(NoteName(n.note)));
          // Only notifications of a format are kept here. The log also holds sdk-initialized,
          // pause and resume, so an index into one list does not fit the other.
          notices.push_back(n);
        });
      }
    }
  }

  // Initialises (init=0), loads one advertisement of format into unit and clears the log.
  void LoadOne(AdFormat format, const std::string& unit) {
    // Needs a network with init=0 and latency=0, because each step is given a single frame. The
    // two view formats have no load call here, so for them it only initialises.
    ads.Initialize();
    engine.RunFrame();
    if (format == AdFormat::Interstitial) ads.LoadInterstitial(unit);
    if (format == AdFormat::Rewarded) ads.LoadRewardedAd(unit);
    if (format == AdFormat::AppOpen) ads.LoadAppOpenAd(unit);
    engine.RunFrame();
    // Drops sdk-initialized and the loaded notification, so a test's log starts with what it does
    // next.
    log.clear();
    notices.clear();
  }

  // Declared first because ads and probe are obtained from it; members are built in this order and
  // destroyed in reverse, so the engine outlives the rest.
  Engine engine;
  AdMediation& ads = engine.Service<AdMediation>();
  AppProbe& probe = GameObject::Create("app").AddComponent<AppProbe>();
  bool reachable = true;
  Lines log;
  std::vector<AdNotice> notices;
};

TEST_F(AdsTest, InitialisesOnceTheNetworkHasBeenReachableForTheDelay) {
  Network("init=1");
  RecordAll();
  reachable = false;
  ads.Initialize();
  // Time spent offline does not count towards the delay, however long it lasts.
  engine.RunFor(5);
  EXPECT_TRUE(log.empty());

  reachable = true;
  engine.RunFor(0.5);
  reachable = false;  // a drop starts the wait again
  engine.RunFrame();
  reachable = true;
  // The network has now been reachable for 0.5 + 0.9 = 1.4 s in all, but only 0.9 s without a
  // break, which is short of the 1 s asked for.
  engine.RunFor(0.9);
  EXPECT_TRUE(log.empty());
  // Brings the unbroken stretch to 1.05 s, just past the delay.
  engine.RunFor(0.15);
  EXPECT_EQ(log, Lines{"sdk-initialized"});

  ads.Initialize();  // once ready, each call is answered again
  engine.RunFrame();
  EXPECT_EQ(log, (Lines{"sdk-initialized", "sdk-initialized"}));
}

TEST_F(AdsTest, LoadsFinishAfterTheirLatencyAndFailBeforeInitialisation) {
  Network("init=0,latency=1");
  RecordAll();
  // Asked for before Initialize, so it is refused. The refusal is still delivered as a
  // notification, ahead of sdk-initialized, in the order of the calls.
  ads.LoadInterstitial("inter");
  ads.Initialize();
  engine.RunFrame();
  ASSERT_EQ(log, (Lines{"interstitial.load-failed", "sdk-initialized"}));
  EXPECT_EQ(notices[0].error.code, AdErrorCode::NotInitialized);
  EXPECT_EQ(notices[0].adUnitId, "inter");
  log.clear();

  ads.LoadInterstitial("inter");
  ads.LoadInterstitial("inter");  // already loading: one result only
  // A latency of 1 s is 60 frames: after 59 nothing may have arrived, and the next one brings the
  // result.
  engine.RunFrames(59);
  EXPECT_FALSE(ads.IsInterstitialReady("inter"));
  EXPECT_TRUE(log.empty());
  engine.RunFrame();
  EXPECT_TRUE(ads.IsInterstitialReady("inter"));
  EXPECT_FALSE(ads.IsRewardedAdReady("inter"));  // units are per format
  EXPECT_EQ(log, Lines{"interstitial.loaded"});
  EXPECT_EQ(notices.back().info.adUnitId, "inter");
  EXPECT_EQ(notices.back().info.networkName, "Simulated");

  reachable = false;  // offline when the load ends
  ads.LoadAppOpenAd("open");
  engine.RunFor(1);
  EXPECT_EQ(log.back(), "app-open.load-failed");
  EXPECT_EQ(notices.back().error.code, AdErrorCode::NetworkError);
}

TEST_F(AdsTest, TheSeedDecidesWhichLoadsFill) {
  // Installs a new network for each pattern, so the draws start again from the seed. Each of the
  // 100 loads has a unit of its own, so no earlier result can stand in for a later one, and the
  // pattern holds one character per load.
  auto fills = [&](const std::string& settings) {
    Network(settings + ",init=0,latency=0");
    ads.Initialize();
    engine.RunFrame();
    std::string pattern;
    for (int i = 0; i < 100; ++i) {
      const std::string unit = "rewarded-" + std::to_string(i);
      ads.LoadRewardedAd(unit);
      engine.RunFrame();
      pattern += ads.IsRewardedAdReady(unit) ? '1' : '0';
    }
    return pattern;
  };
  const std::string seven = fills("fill=0.5,seed=7");
  EXPECT_EQ(fills("fill=0.5,seed=7"), seven);
  EXPECT_NE(fills("fill=0.5,seed=8"), seven);
  // At a fill rate of 0.5 about 50 of 100 loads should fill, with a standard deviation of 5, so
  // the bounds of 30 and 70 lie four deviations out. The seed is fixed, so the count is the same
  // on each run.
  const auto filled = std::count(seven.begin(), seven.end(), '1');
  EXPECT_GT(filled, 30);
  EXPECT_LT(filled, 70);
  EXPECT_EQ(fills("fill=0"), std::string(100, '0'));
  EXPECT_EQ(fills("fill=1"), std::string(100, '1'));
}

TEST_F(AdsTest, TheLoadFaultFailsEveryLoad) {
  SimulatedAdNetwork& network = Network("init=0,latency=0,faults=load");
  RecordAll();
  ads.Initialize();
  // A banner needs no load call: creating it is enough to start a load, which meets the same
  // fault.
  ads.CreateBanner("banner", {});
  engine.RunFrame();
  ads.LoadRewardedAd("rewarded");
  engine.RunFrame();
  EXPECT_FALSE(ads.IsRewardedAdReady("rewarded"));
  EXPECT_EQ(log, (Lines{"sdk-initialized", "banner.load-failed", "rewarded.load-failed"}));
  EXPECT_EQ(notices.back().error.code, AdErrorCode::LoadFailed);

  // Faults can be changed on a running network. The unit that just failed then loads, so a failure
  // does not spoil it for later tries.
  network.SetFaults({});
  ads.LoadRewardedAd("rewarded");
  engine.RunFrame();
  EXPECT_TRUE(ads.IsRewardedAdReady("rewarded"));
}

TEST_F(AdsTest, AFullScreenAdvertisementPausesTheAppForItsCountdownUntilClosed) {
  SimulatedAdNetwork& network = Network("init=0,latency=0,countdown=5,autoclose=0");
  RecordAll();
  LoadOne(AdFormat::Interstitial, "inter");

  ads.ShowInterstitial("inter");
  // The show is only a request; the card, the pause and the notifications come with the next
  // frame.
  EXPECT_FALSE(network.fullScreen());  // nothing happens inside the call
  engine.RunFrame();
  // The app is paused before it hears that the advertisement is displayed.
  EXPECT_EQ(log, (Lines{"pause", "interstitial.displayed", "interstitial.revenue-paid"}));
  ASSERT_TRUE(network.fullScreen());
  EXPECT_EQ(network.fullScreen()->adUnitId, "inter");
  EXPECT_FALSE(network.fullScreen()->rewarded);
  // The frame that opens the card takes nothing off the countdown, so the 2 s run below leave
  // exactly 3.
  EXPECT_NEAR(network.fullScreen()->secondsLeft, 5.0, 1e-9);
  EXPECT_FALSE(ads.IsInterstitialReady("inter"));  // shown once

  engine.RunFor(2);
  EXPECT_NEAR(network.fullScreen()->secondsLeft, 3.0, 1e-9);
  EXPECT_TRUE(network.ClickFullScreen());
  engine.RunFor(10);  // the end, without autoclose: the card waits for its close button
  ASSERT_TRUE(network.fullScreen());
  EXPECT_EQ(network.fullScreen()->secondsLeft, 0);
  // The three opening entries and the click: with autoclose off, the end of the countdown adds
  // neither a resume nor a hidden.
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log.back(), "interstitial.clicked");

  // True means there was a card to close. The card itself goes in the next frame, after which a
  // second Close finds nothing and answers false.
  EXPECT_TRUE(network.Close());
  EXPECT_EQ(log.size(), 4u);  // takes effect between frames
  engine.RunFrame();
  EXPECT_EQ(log, (Lines{"pause", "interstitial.displayed", "interstitial.revenue-paid", "interstitial.clicked", "resume",
                        "interstitial.hidden"}));
  EXPECT_FALSE(network.fullScreen());
  EXPECT_FALSE(network.Close());
}

TEST_F(AdsTest, RewardedShowingsWithEachRewardFault) {
  // The same for all cases, since the reward faults change only what follows the countdown.
  const Lines opening = {"pause", "rewarded.displayed", "rewarded.revenue-paid"};
  const struct {
    const char* faults;
    Lines ending;
  } cases[] = {
      {"none", {"rewarded.reward-received", "resume", "rewarded.hidden"}},
      {"noreward", {"resume", "rewarded.hidden"}},
      {"latereward", {"resume", "rewarded.hidden", "rewarded.reward-received"}},
      {"doublereward", {"rewarded.reward-received", "rewarded.reward-received", "resume", "rewarded.hidden"}},
      {"latereward+doublereward", {"resume", "rewarded.hidden", "rewarded.reward-received", "rewarded.reward-received"}},
  };
  // Subscribed once, outside the loop, because the subscriptions outlast the network that each
  // case replaces.
  RecordAll();
  for (const auto& c : cases) {
    SimulatedAdNetwork& network = Network(std::string("init=0,latency=0,countdown=5,faults=") + c.faults);
    // Also empties the log, so each case is compared from its own beginning.
    LoadOne(AdFormat::Rewarded, "rewarded");
    ads.ShowRewardedAd("rewarded");
    // Stops 0.1 s short of the 5 s countdown, so the opening entries are all there is and no
    // reward has been earned.
    engine.RunFor(4.9);
    EXPECT_EQ(log, opening) << c.faults;
    EXPECT_TRUE(network.fullScreen() && network.fullScreen()->rewarded && !network.fullScreen()->rewardEarned);
    // Reaches 5.1 s in all. No case sets autoclose, and the card closes by itself here.
    engine.RunFor(0.2);  // the countdown's end, and the close a frame later
    Lines expected = opening;
    expected.insert(expected.end(), c.ending.begin(), c.ending.end());
    EXPECT_EQ(log, expected) << c.faults;
    EXPECT_FALSE(network.fullScreen());
  }
  // The last case delivers its rewards after hidden, so the final notice is a reward and its
  // amount can be read.
  EXPECT_EQ(notices.back().note, AdNote::RewardReceived);
  EXPECT_EQ(notices.back().reward.amount, 1);
}

TEST_F(AdsTest, ClosingARewardedOneBeforeItsEndForfeitsTheReward) {
  SimulatedAdNetwork& network = Network("init=0,latency=0,countdown=5");
  RecordAll();
  LoadOne(AdFormat::Rewarded, "rewarded");
  ads.ShowRewardedAd("rewarded");
  // Closed with 2 of the 5 seconds still to run.
  engine.RunFor(3);
  network.Close();
  // Runs well past the moment the countdown would have ended, so a reward that was merely late
  // would show up in the log.
  engine.RunFor(5);
  EXPECT_EQ(log, (Lines{"pause", "rewarded.displayed", "rewarded.revenue-paid", "resume", "rewarded.hidden"}));
}

TEST_F(AdsTest, ShowsThatCannotHappenFailToDisplayWithoutPausing) {
  SimulatedAdNetwork& network = Network("init=0,latency=0");
  RecordAll();
  ads.ShowAppOpenAd("open");  // before initialisation
  engine.RunFrame();
  ASSERT_EQ(log, Lines{"app-open.display-failed"});
  EXPECT_EQ(notices.back().error.code, AdErrorCode::NotInitialized);
  LoadOne(AdFormat::Interstitial, "inter");
  ads.LoadAppOpenAd("open");
  engine.RunFrame();
  // Both shows are asked for in one frame: the first has nothing loaded and fails, which does not
  // keep the second from being displayed.
  ads.ShowRewardedAd("nothing loaded");
  ads.ShowInterstitial("inter");
  engine.RunFrame();
  ads.ShowAppOpenAd("open");  // while the interstitial is on screen
  engine.RunFrame();
  std::vector<AdErrorCode> codes;
  for (const AdNotice& n : notices) {
    if (n.note == AdNote::DisplayFailed) codes.push_back(n.error.code);
  }
  // Only two codes remain, because LoadOne cleared the earlier NotInitialized notice. They stand
  // in the order of the calls.
  EXPECT_EQ(codes, (std::vector<AdErrorCode>{AdErrorCode::NotReady, AdErrorCode::AlreadyShowing}));
  // The single pause belongs to the interstitial that was displayed; the failed shows added none.
  EXPECT_EQ(std::count(log.begin(), log.end(), "pause"), 1);

  // The interstitial has to be gone first, or the next show would be refused as AlreadyShowing
  // before the fault could be seen.
  network.Close();
  engine.RunFrame();
  network.SetFaults({.displayFailure = true});
  log.clear();
  ads.ShowAppOpenAd("open");
  // Leaves time for a pause, a resume or a hidden to turn up; the failure has to stay the only
  // entry.
  engine.RunFor(6);
  EXPECT_EQ(log, Lines{"app-open.display-failed"});
  EXPECT_EQ(notices.back().error.code, AdErrorCode::DisplayFailed);
  EXPECT_FALSE(ads.IsAppOpenAdReady("open"));  // used up by the failed show
}

TEST_F(AdsTest, NotificationsArriveBetweenFramesNeverInsideACall) {
  Network("init=0,latency=0,countdown=1");
  Lines order;
  // Makes a handler that logs the given name and checks that no Update is running. The name is
  // copied into it, since the handler outlives this call.
  auto note = [&](const std::string& name) {
    return [&order, name, this](const AdNotice&) {
      EXPECT_FALSE(probe.inUpdate) << name;
      order.push_back(name);
    };
  };
  ads.SubscribeSdkInitialized([&] {
    EXPECT_FALSE(probe.inUpdate);
    order.push_back("sdk-initialized");
    ads.LoadInterstitial("inter");
  });
  ads.Subscribe(AdFormat::Interstitial, AdNote::Loaded, [&](const AdNotice&) {
    order.push_back("loaded");
    ads.ShowInterstitial("inter");  // from inside a delivery: heard a frame later
    order.push_back("shown");
  });
  ads.Subscribe(AdFormat::Interstitial, AdNote::Displayed, note("displayed"));
  ads.Subscribe(AdFormat::Interstitial, AdNote::Hidden, note("hidden"));
  // Replaces the hook set by the fixture, so pauses are listed in order along with the rest.
  probe.onPause = [&](bool paused) { order.push_back(paused ? "pause" : "resume"); };
  bool asked = false;
  probe.onUpdate = [&] {
    order.push_back("update");
    // exchange returns the old value, so Initialize is called in the first Update only.
    if (!std::exchange(asked, true)) ads.Initialize();
  };
  engine.RunFrames(4);
  // Frame by frame: update, then sdk-initialized, whose handler asks for the load; update, then
  // loaded, whose handler asks for the show and logs shown once that call has returned; update,
  // then pause and displayed; and a last update. Each request made in a handler is answered one
  // frame later.
  EXPECT_EQ(order, (Lines{"update", "sdk-initialized", "update", "loaded", "shown", "update", "pause", "displayed",
                          "update"}));
  // Covers the 1 s countdown and the close that follows it.
  engine.RunFor(1.1);
  EXPECT_EQ(std::count(order.begin(), order.end(), "hidden"), 1);
}

TEST_F(AdsTest, BannersAndRectanglesAreViewsAtTheirAnchors) {
  SimulatedAdNetwork& network = Network("init=1,latency=0.5,refresh=30");
  RecordAll();
  // Created as adaptive, which the extra parameter on the next line turns off again; hence the
  // fixed 320 by 50 checked below.
  ads.CreateBanner("banner", {AdViewPosition::TopCenter, true});
  ads.SetBannerExtraParameter("banner", "adaptive_banner", "false");
  constexpr AdViewPosition kAnchors[] = {
      AdViewPosition::TopLeft,    AdViewPosition::TopCenter,    AdViewPosition::TopRight,
      AdViewPosition::Centered,   AdViewPosition::CenterLeft,   AdViewPosition::CenterRight,
      AdViewPosition::BottomLeft, AdViewPosition::BottomCenter, AdViewPosition::BottomRight};
  for (AdViewPosition anchor : kAnchors) ads.CreateMRec("mrec-" + std::string(AnchorName(anchor)), anchor);
  ads.ShowBanner("banner");  // before the SDK is ready: applies once an advertisement arrives

  // The state comes back by value, a picture of this moment, so later checks ask the network for
  // it again.
  std::optional<AdViewState> banner = network.view(AdFormat::Banner, "banner");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->anchor, AdViewPosition::TopCenter);
  EXPECT_FALSE(banner->adaptive);
  EXPECT_EQ(banner->width, 320);
  EXPECT_EQ(banner->height, 50);
  EXPECT_TRUE(banner->visible);
  // Visible records that the view was asked to show; drawn also needs an advertisement to have
  // arrived.
  EXPECT_FALSE(banner->drawn());

  ads.Initialize();
  // The first second goes entirely on init=1. The views' latency of 0.5 s starts after it, so
  // their results arrive in the next run.
  engine.RunFor(1.0);  // initialised; views start loading only now
  EXPECT_EQ(log, Lines{"sdk-initialized"});
  engine.RunFor(0.5);
  EXPECT_EQ(std::count(log.begin(), log.end(), "mrec.loaded"), 9);
  EXPECT_EQ(std::count(log.begin(), log.end(), "banner.loaded"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "banner.revenue-paid"), 1);  // only what is on screen pays
  EXPECT_EQ(std::count(log.begin(), log.end(), "mrec.revenue-paid"), 0);
  EXPECT_TRUE(network.view(AdFormat::Banner, "banner")->drawn());

  const std::vector<AdViewState> views = network.views();
  ASSERT_EQ(views.size(), 10u);
  for (std::size_t i = 0; i < 9; ++i) {
    // Views are listed in the order they were created, so the banner is at 0 and the rectangles
    // follow from 1, in the order of kAnchors.
    const AdViewState& mrec = views[i + 1];
    EXPECT_EQ(mrec.format, AdFormat::MRec);
    EXPECT_EQ(mrec.anchor, kAnchors[i]);
    EXPECT_EQ(mrec.adUnitId, "mrec-" + std::string(AnchorName(kAnchors[i])));
    EXPECT_EQ(mrec.width, 300);
    EXPECT_EQ(mrec.height, 250);
    EXPECT_TRUE(mrec.loaded);
    EXPECT_FALSE(mrec.drawn());
  }

  ads.ShowMRec("mrec-centered");
  ads.HideBanner("banner");
  // No frame has run since the two calls above: showing or hiding a loaded view takes effect at
  // once, unlike a full-screen show.
  EXPECT_TRUE(network.view(AdFormat::MRec, "mrec-centered")->drawn());
  EXPECT_FALSE(network.view(AdFormat::Banner, "banner")->drawn());
  // A hidden view cannot be clicked, even with an advertisement loaded.
  EXPECT_FALSE(network.ClickView(AdFormat::Banner, "banner"));
  log.clear();
  EXPECT_TRUE(network.ClickView(AdFormat::MRec, "mrec-centered"));
  engine.RunFrame();
  // One click on a rectangle gives three notifications, as the page it opens expands and collapses
  // again.
  EXPECT_EQ(log, (Lines{"mrec.clicked", "mrec.expanded", "mrec.collapsed"}));

  const Color first = network.view(AdFormat::Banner, "banner")->colour;
  log.clear();
  // The refresh comes at 30 s and its load takes 0.5 s more, so 31 s hold exactly one new
  // advertisement. Its changed colour shows that the content was replaced.
  engine.RunFor(31);  // the refresh
  EXPECT_EQ(std::count(log.begin(), log.end(), "banner.loaded"), 1);
  EXPECT_NE(network.view(AdFormat::Banner, "banner")->colour, first);
  EXPECT_FALSE(network.view(AdFormat::Banner, "banner")->drawn());  // a refresh does not show a hidden view
}

TEST_F(AdsTest, ManualLoadsWaitToBeCompletedByHand) {
  SimulatedAdNetwork& network = Network("init=0,manual=1");
  RecordAll();
  ads.Initialize();
  engine.RunFrame();
  ads.LoadInterstitial("a");
  engine.RunFrame();
  // A second request for a unit still waiting adds nothing, so two loads are pending and not
  // three.
  ads.LoadInterstitial("a");
  ads.LoadRewardedAd("b");
  // No amount of time finishes a load in manual mode; only CompleteLoad does.
  engine.RunFor(10);
  ASSERT_EQ(network.pendingLoads().size(), 2u);
  EXPECT_EQ(network.pendingLoads()[1].format, AdFormat::Rewarded);
  EXPECT_EQ(network.pendingLoads()[1].adUnitId, "b");
  EXPECT_FALSE(ads.IsInterstitialReady("a"));

  // The last argument chooses between filled and not filled. The answer tells whether such a load
  // was waiting, and the notification still comes with the next frame.
  EXPECT_TRUE(network.CompleteLoad(AdFormat::Interstitial, "a", true));
  EXPECT_TRUE(network.CompleteLoad(AdFormat::Rewarded, "b", false));
  EXPECT_FALSE(network.CompleteLoad(AdFormat::Rewarded, "b", true));  // already completed
  EXPECT_FALSE(network.CompleteLoad(AdFormat::AppOpen, "c", true));   // never asked for
  engine.RunFrame();
  EXPECT_EQ(log, (Lines{"sdk-initialized", "interstitial.loaded", "rewarded.load-failed"}));
  // A load refused by hand is reported as NoFill, unlike the LoadFailed that the load fault gives.
  EXPECT_EQ(notices.back().error.code, AdErrorCode::NoFill);
  EXPECT_TRUE(ads.IsInterstitialReady("a"));
  EXPECT_TRUE(network.pendingLoads().empty());
}

TEST_F(AdsTest, HandlersCanLeaveDuringADeliveryAndAThrowOnlyStopsItsOwn) {
  Network("init=0");
  Lines heard;
  // Declared before the first handler, which refers to it, and filled in below, before any
  // delivery can run that handler.
  AdSubscription second;
  ads.SubscribeSdkInitialized([&] {
    heard.push_back("first");
    // Takes out a handler whose turn in this same delivery is still to come, so it must not be
    // heard.
    EXPECT_TRUE(ads.Unsubscribe(second));
    throw std::runtime_error("boom");
  });
  second = ads.SubscribeSdkInitialized([&] { heard.push_back("second"); });
  const AdSubscription third = ads.SubscribeSdkInitialized([&] { heard.push_back("third"); });
  // Starts capturing before the delivery, so the message about the throw can be looked up
  // afterwards.
  LogCapture capture;
  ads.Initialize();
  engine.RunFrame();
  EXPECT_EQ(heard, (Lines{"first", "third"}));
  EXPECT_TRUE(capture.Contains("ads: a handler of sdk-initialized threw: boom"));
  // Already removed during the delivery, so there is nothing left to remove; the third is still
  // subscribed.
  EXPECT_FALSE(ads.Unsubscribe(second));
  EXPECT_TRUE(ads.Unsubscribe(third));
  // An empty handler is not subscribed, and the subscription returned tests as false.
  EXPECT_FALSE(ads.Subscribe(AdFormat::Banner, AdNote::Loaded, nullptr));
}

TEST_F(AdsTest, ANetworkReplacedFromAPauseHandlerIsFreedSafely) {
  Network("init=0,latency=0");
  LoadOne(AdFormat::Interstitial, "inter");
  // The pause comes while the network is in the middle of opening its advertisement, so the
  // network is replaced during its own work and has to last until that is finished.
  probe.onPause = [&](bool) { ads.SetNetwork(nullptr); };
  ads.ShowInterstitial("inter");
  engine.RunFrames(3);
  // With no network set, ads.network() still returns one that can be asked, and it has nothing
  // ready.
  EXPECT_FALSE(ads.network().IsReady(AdFormat::Interstitial, "inter"));
}

TEST_F(AdsTest, EveryCallAndDeliveredNotificationIsTraced) {
  // The process id in the name keeps test processes running side by side from writing to one file.
  const auto path = std::filesystem::temp_directory_path() / ("ads_trace_" + std::to_string(::getpid()) + ".jsonl");
  engine.SetTrace(Trace::Open(path));
  SimulatedAdNetwork& network = Network("init=0,latency=0");
  ads.Subscribe(AdFormat::Interstitial, AdNote::Loaded, [](const AdNotice&) {});
  ads.ShowMediationDebugger();
  EXPECT_TRUE(network.debuggerOpen());
  ads.Initialize();
  ads.CreateBanner("banner-1", {AdViewPosition::BottomCenter, true});
  ads.CreateMRec("mrec-1", AdViewPosition::TopRight);
  engine.RunFrame();
  ads.LoadInterstitial("inter-1");
  engine.RunFrame();
  // The answer is not used; the call is made for its trace line, which records the result.
  ads.IsInterstitialReady("inter-1");
  // Detached before the file is read back, so the trace ends with the call above.
  engine.SetTrace(nullptr);

  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string trace = text.str();
  // Each entry is only a part of a line, so fields outside it, such as the time, need not match.
  // Each is looked for separately, so their order in the file is not checked.
  for (const char* expected : {
           R"("ev":"sdk","sdk":"ads","call":"Subscribe","args":["interstitial","loaded"])",
           R"("ev":"sdk","sdk":"ads","call":"Initialize","args":[])",
           R"("ev":"sdk","sdk":"ads","call":"ShowMediationDebugger","args":[])",
           R"("ev":"sdk","sdk":"ads","call":"CreateBanner","args":["banner-1","bottom-center","adaptive"])",
           R"("ev":"sdk","sdk":"ads","call":"CreateMRec","args":["mrec-1","top-right"])",
           R"("ev":"sdk-note","sdk":"ads","note":"sdk-initialized","args":[])",
           R"("ev":"sdk-note","sdk":"ads","note":"banner.loaded","args":["banner-1"])",
           R"("ev":"sdk","sdk":"ads","call":"LoadInterstitial","args":["inter-1"])",
           R"("ev":"sdk-note","sdk":"ads","note":"interstitial.loaded","args":["inter-1"])",
           R"("ev":"sdk","sdk":"ads","call":"IsInterstitialReady","args":["inter-1"],"result":true})",
       }) {
    EXPECT_NE(trace.find(expected), std::string::npos) << expected << "\nin:\n" << trace;
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
