// App-open advertisements on the player's return, the store page, and the manager's teardown.
#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.h"

namespace ads_tests {
namespace {

class AppOpenTest : public AdsFixture {
 protected:
  // The player leaves the app for that many seconds of the engine's real time and comes back.
  void Leave(double seconds) {
    engine.NotifyApplicationPause(true);
    engine.RunFor(seconds);
    engine.NotifyApplicationPause(false);
  }

  AppLovinAdsNetwork& Ready(bool aoRequired = true, bool gateOn = true, const char* network = "init=0,latency=0,countdown=1") {
    Network(network);
    MakeGates([&](ByteBrewConnection& g) { g.defaultAppOpen = gateOn; });
    MakeReporter();
    AppLovinAdsNetwork& manager = MakeManager([&](AppLovinAdsNetwork& m) { m.AORequiredOnAppPause = aoRequired; });
    Initialise(manager);
    return manager;
  }
};

TEST_F(AppOpenTest, AnAbsenceOfThirtySecondsEarnsOne) {
  struct Case {
    double absence;
    bool aoRequired, gateOn;
    int shows;
    float timeScale = 1;  // while away: real time runs on at 0 (a paused race)
  };
  const Case cases[] = {
      {29.9, true, true, 0}, {30, true, true, 1},      {300, true, true, 1},
      {300, false, true, 0}, {300, true, false, 0},    {31, true, true, 1, 0},
  };
  AppLovinAdsNetwork& manager = Ready();
  ByteBrewConnection& gates = *ByteBrewConnection::instance;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.absence << " s, required " << c.aoRequired << ", gate " << c.gateOn
                                    << ", time scale " << c.timeScale);
    manager.AORequiredOnAppPause = c.aoRequired;
    gates.defaultAppOpen = c.gateOn;
    gates.Hydrate();  // no remote values: the switch takes its default
    const int before = log->Count("show app-open");
    engine.SetTimeScale(c.timeScale);
    Leave(c.absence);
    engine.SetTimeScale(1);
    EXPECT_EQ(log->Count("show app-open") - before, c.shows);
    engine.RunFor(3);  // the advertisement (if any) runs and closes; the next one loads
  }
  const std::vector<std::string> impressions = Impressions();
  EXPECT_EQ(std::count(impressions.begin(), impressions.end(), "custom Applovin_AppOpen_Displayed"), 3);
}

TEST_F(AppOpenTest, NothingLoadedRequestsALoad) {
  AppLovinAdsNetwork& manager = Ready(true, true, "init=0,manual=1");
  const int loads = log->Count("load app-open");
  Leave(60);
  EXPECT_EQ(log->Count("show app-open"), 0);
  EXPECT_EQ(log->Count("load app-open"), loads + 1);
  EXPECT_FALSE(manager.resumingFromAd);
}

TEST_F(AppOpenTest, AReturnFromTheManagersOwnAdvertisementIsNotThePlayers) {
  AppLovinAdsNetwork& manager = Ready();
  // Still set (its hidden notification not handled yet): no app-open, and the flag is cleared.
  manager.resumingFromAd = true;
  Leave(120);
  EXPECT_EQ(log->Count("show app-open"), 0);
  EXPECT_FALSE(manager.resumingFromAd);
  // Without app-open on resume the flag is left alone.
  manager.AORequiredOnAppPause = false;
  manager.resumingFromAd = true;
  Leave(120);
  EXPECT_TRUE(manager.resumingFromAd);
}

TEST_F(AppOpenTest, TheFirstResumeWithoutAPauseIsNoAbsence) {
  AppLovinAdsNetwork& manager = Ready();
  engine.RunFor(60);
  manager.OnApplicationPause(false);
  EXPECT_EQ(log->Count("show app-open"), 0);
}

TEST_F(AppOpenTest, ALongAppOpenAdvertisementEarnsNoSecondOne) {
  // The advertisement shown on the return pauses the app itself; staying on it longer than the
  // minimum absence must not bring another when it closes.
  AppLovinAdsNetwork& manager = Ready(true, true, "init=0,latency=0,countdown=40");
  Leave(60);
  ASSERT_EQ(log->Count("show app-open"), 1);
  EXPECT_TRUE(manager.resumingFromAd);
  engine.RunFor(45);
  EXPECT_EQ(log->Count("show app-open"), 1);
  EXPECT_FALSE(manager.resumingFromAd);
}

TEST_F(AppOpenTest, EveryResumeTakesTheAdvertisementComingScreenAway) {
  AppLovinAdsNetwork& manager = Ready(false);
  adScreen(manager).SetActive(true);
  Leave(1);
  EXPECT_FALSE(adScreen(manager).activeSelf());
}

TEST_F(AppOpenTest, RateUsOpensTheStoreAppElseItsWebPage) {
  Network();
  AppLovinAdsNetwork& manager = MakeManager([](AppLovinAdsNetwork& m) { m.PackageName = "com.example.game&x=1"; });
  manager.RateUs();
  device->SetStoreApp(true);
  manager.RateUs();
  EXPECT_EQ(device->openedURLs(),
            (std::vector<std::string>{"market://details?id=com.example.game%26x%3D1",
                                      "https://play.google.com/store/apps/details?id=com.example.game%26x%3D1",
                                      "market://details?id=com.example.game%26x%3D1"}));
}

TEST_F(AppOpenTest, ADestroyedManagerHearsNothingMore) {
  AppLovinAdsNetwork& manager = Ready(true, true, "init=0,latency=0,refresh=1");
  engine::Destroy(manager.gameObject());
  EXPECT_EQ(AppLovinAdsNetwork::instance, nullptr);
  const int calls = static_cast<int>(log->calls.size());
  engine.RunFor(3);  // the views keep refreshing; nobody re-applies their state
  EXPECT_EQ(static_cast<int>(log->calls.size()), calls);
}

}  // namespace
}  // namespace ads_tests
