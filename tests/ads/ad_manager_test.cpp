// The ad manager's life cycle, initialisation and full-screen placements, on the simulated
// network: what is shown, what is loaded, and which of the caller's callbacks run.
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "tests/ads/ads_fixture.h"

namespace ads_tests {
namespace {

using AdManagerTest = AdsFixture;

TEST_F(AdManagerTest, ADuplicateManagerDestroysItselfAndTheFirstLoadsTheMenuOnce) {
  Network();
  int menuLoads = 0;
  engine.RegisterScene("Boot", 0, [this] { MakeManager(); });
  engine.RegisterScene("0_MainMenu", 1, [&menuLoads] { ++menuLoads; });
  engine.LoadSceneNow("Boot");
  const engine::Ref<AppLovinAdsNetwork> first = AppLovinAdsNetwork::instance;
  ASSERT_TRUE(first);
  // The menu comes 6 s of real time after the start, also while the game's time stands still.
  engine::Time::SetTimeScale(0);
  engine.RunFor(2);
  engine.LoadSceneNow("Boot");  // the boot scene again: its manager is a duplicate
  EXPECT_EQ(AppLovinAdsNetwork::instance, first);
  EXPECT_EQ(engine.FindObjectsOfType<AppLovinAdsNetwork>().size(), 1u);
  engine.RunFor(3.9);
  EXPECT_EQ(menuLoads, 0);
  engine.RunFor(0.2);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "0_MainMenu");
  EXPECT_EQ(AppLovinAdsNetwork::instance, first) << "the manager survives the scene load";
  engine.RunFor(10);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(log->Count("init"), 1) << "the duplicate never initialised anything";
}

TEST_F(AdManagerTest, OfflineInitialisationRetriesEveryFiveRealSecondsWithOneRetryPending) {
  Network();
  SetOnline(false);
  AppLovinAdsNetwork& manager = MakeManager();
  engine.RunFrame();  // Start: offline, so a retry is due at 5 s
  EXPECT_TRUE(manager.initializedCalled);
  engine::Time::SetTimeScale(0);  // real time: a paused game changes nothing
  // Asking again while that retry is pending adds none (two more would fire at 7 s).
  engine.RunFor(2);
  manager.InitializeAds();
  manager.InitializeAds();
  engine.RunFor(4);  // the retry at 5 s is still offline and schedules the next, at 10 s
  EXPECT_TRUE(manager.initializedCalled);
  SetOnline(true);
  engine.RunFor(3.9);
  EXPECT_EQ(log->Count("init"), 0);
  engine.RunFor(0.2);
  EXPECT_EQ(log->Count("init"), 1);
  engine.RunFor(12);
  EXPECT_EQ(log->Count("init"), 1);
  EXPECT_TRUE(manager.initialized);
  EXPECT_FALSE(manager.initializedCalled);
  EXPECT_EQ(log->Count("load interstitial"), 1);
  EXPECT_EQ(log->Count("load rewarded"), 1);
  EXPECT_EQ(log->Count("load app-open"), 1);
}

TEST_F(AdManagerTest, TheRetryKeepsGoingWhileOffline) {
  Network();
  SetOnline(false);
  AppLovinAdsNetwork& manager = MakeManager();
  engine.RunFor(14.9);
  SetOnline(true);
  engine.RunFor(0.2);  // the third retry, at 15 s
  EXPECT_EQ(log->Count("init"), 1);
  EXPECT_TRUE(manager.initialized);
}

struct RaceInterstitialCase {
  const char* name;
  bool gates, gateOn, online, loaded;
  bool screen, shown, loadRequested;
};

class RaceInterstitial : public AdsFixture, public testing::WithParamInterface<RaceInterstitialCase> {};

TEST_P(RaceInterstitial, ShowsOnlyWhenGateNetworkAndAnAdvertisementAllow) {
  const RaceInterstitialCase& c = GetParam();
  Network(c.loaded ? "init=0,latency=0" : "init=0,latency=0,fill=0");
  if (c.gates) MakeGates([&](ByteBrewConnection& g) { g.defaultInter = c.gateOn; });
  MakeReporter();
  AppLovinAdsNetwork& manager = MakeManager();
  Initialise(manager);
  SetOnline(c.online);
  const int loadsBefore = log->Count("load interstitial");
  manager.ShowInterstitial("");
  EXPECT_EQ(adScreen(manager).activeSelf(), c.screen);
  EXPECT_EQ(log->Count("load interstitial") > loadsBefore, c.loadRequested);
  engine.RunFor(3.9);
  EXPECT_EQ(log->Count("show interstitial"), 0) << "the screen stays adDelayTime first";
  engine.RunFor(0.2);
  EXPECT_EQ(log->Count("show interstitial"), c.shown ? 1 : 0);
  engine.RunFrames(2);
  EXPECT_FALSE(adScreen(manager).activeSelf()) << "the displayed notification takes the screen away";
  const std::vector<std::string> impressions = Impressions();
  EXPECT_EQ(std::count(impressions.begin(), impressions.end(), "interstitial  Applovin"), c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaceInterstitial,
    testing::Values(RaceInterstitialCase{"AllAllow", true, true, true, true, true, true, false},
                    RaceInterstitialCase{"OfflineShowsNothing", true, true, false, true, false, false, false},
                    RaceInterstitialCase{"NothingLoadedRequestsALoad", true, true, true, false, false, false, true},
                    RaceInterstitialCase{"GateOff", true, false, true, true, false, false, false},
                    RaceInterstitialCase{"NoGateHolder", false, true, true, true, false, false, false}),
    [](const testing::TestParamInfo<RaceInterstitialCase>& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, InterstitialWithTheScreenWaitsOfflineTooAndThenShowsALoadedOne) {
  Network("init=0,latency=0,countdown=1");
  MakeGates();
  AppLovinAdsNetwork& manager = MakeManager();
  Initialise(manager);
  SetOnline(false);
  engine::Time::SetTimeScale(0);  // a paused race: the wait is in real time
  manager.ShowInterstitial();
  EXPECT_FALSE(adScreen(manager).activeSelf()) << "offline: no screen";
  engine.RunFor(3.9);
  EXPECT_EQ(log->Count("show interstitial"), 0);
  engine.RunFor(0.2);
  EXPECT_EQ(log->Count("show interstitial"), 1);
  EXPECT_TRUE(manager.resumingFromAd);
  engine.RunFor(2);
  EXPECT_FALSE(manager.resumingFromAd) << "cleared when the advertisement is hidden";
}

TEST_F(AdManagerTest, InterstitialWithTheScreenAndNothingLoadedHidesTheScreenAfterTheWait) {
  Network("init=0,manual=1");  // loads never finish, so no load failure takes the screen away early
  MakeGates();
  AppLovinAdsNetwork& manager = MakeManager([](AppLovinAdsNetwork& m) { m.adDelayTime = 2; });
  Initialise(manager);
  manager.ShowInterstitial();
  EXPECT_TRUE(adScreen(manager).activeSelf());
  engine.RunFor(1.9);
  EXPECT_TRUE(adScreen(manager).activeSelf());
  const int loads = log->Count("load interstitial");
  engine.RunFor(0.2);
  EXPECT_FALSE(adScreen(manager).activeSelf());
  EXPECT_EQ(log->Count("load interstitial"), loads + 1);
  EXPECT_EQ(log->Count("show interstitial"), 0);
}

}  // namespace
}  // namespace ads_tests
