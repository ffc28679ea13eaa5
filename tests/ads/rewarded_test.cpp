// Rewarded advertisements: the caller sees exactly one of success, failure or nothing.
#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.h"

namespace ads_tests {
namespace {

// Counts the callbacks of one request.
struct Outcome {
  int success = 0;
  int fail = 0;
};

class RewardedTest : public AdsFixture {
 protected:
  void Request(AppLovinAdsNetwork& manager, Outcome& outcome) {
    manager.ShowRewardedAd([&outcome] { ++outcome.success; }, [&outcome] { ++outcome.fail; });
  }
};

TEST_F(RewardedTest, NothingLoadedFailsAtOnceAndRequestsALoad) {
  Network("init=0,manual=1");
  AppLovinAdsNetwork& manager = MakeManager();
  Initialise(manager);
  Outcome outcome;
  Request(manager, outcome);
  EXPECT_EQ(outcome.fail, 1) << "before the call returned";
  EXPECT_EQ(outcome.success, 0);
  EXPECT_EQ(log->Count("load rewarded"), 2);
  EXPECT_FALSE(manager.isShowingRewarded);
  // No gate and no network check: offline and without a gate holder it is the same.
  SetOnline(false);
  Request(manager, outcome);
  EXPECT_EQ(outcome.fail, 2);
}

struct FaultCase {
  const char* name;
  const char* faults;
  int success, fail;
};

class RewardedFaults : public RewardedTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(RewardedFaults, OneCallbackPerShowing) {
  const FaultCase& c = GetParam();
  Network(std::string("init=0,latency=0,countdown=1,faults=") + c.faults);
  MakeReporter();
  AppLovinAdsNetwork& manager = MakeManager();
  Initialise(manager);
  Outcome outcome;
  manager.ShowRewardedAd([&outcome] { ++outcome.success; }, [&outcome] { ++outcome.fail; }, "shop");
  EXPECT_TRUE(manager.isShowingRewarded);
  EXPECT_TRUE(manager.resumingFromAd);
  engine.RunFor(3);
  EXPECT_EQ(outcome.success, c.success);
  EXPECT_EQ(outcome.fail, c.fail);
  EXPECT_FALSE(manager.isShowingRewarded);
  EXPECT_FALSE(manager.resumingFromAd);
  EXPECT_GE(log->Count("load rewarded"), 2) << "the next one is loaded";
  const std::vector<std::string> impressions = Impressions();
  const bool displayed = std::string(c.faults) != "display";
  EXPECT_EQ(std::count(impressions.begin(), impressions.end(), "reward shop Applovin"), displayed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedFaults,
                         testing::Values(FaultCase{"Rewarded", "none", 1, 0},
                                         FaultCase{"DoubleRewardPaysOnce", "doublereward", 1, 0},
                                         FaultCase{"HiddenBeforeTheRewardFails", "latereward", 0, 1},
                                         FaultCase{"NoReward", "noreward", 0, 1},
                                         FaultCase{"DisplayFailure", "display", 0, 1}),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(RewardedTest, ASecondRequestWhileOneShowsIsIgnored) {
  Network("init=0,latency=0,countdown=1");
  AppLovinAdsNetwork& manager = MakeManager();
  Initialise(manager);
  Outcome first, second;
  Request(manager, first);
  engine.RunFrames(2);
  Request(manager, second);
  manager.ShowRewardedAd();
  EXPECT_EQ(log->Count("show rewarded"), 1);
  engine.RunFor(3);
  EXPECT_EQ(first.success, 1);
  EXPECT_EQ(first.fail, 0);
  EXPECT_EQ(second.success + second.fail, 0);
}

TEST_F(RewardedTest, ALateRewardPaysNoLaterRequest) {
  // Closed before the reward: the failure callback asks again at once (nothing is loaded yet,
  // so that request fails too and its callbacks stay stored). The late reward of the first
  // showing must pay nobody.
  Network("init=0,latency=0,countdown=1,faults=latereward");
  AppLovinAdsNetwork& manager = MakeManager();
  Initialise(manager);
  Outcome first, retry;
  manager.ShowRewardedAd([&first] { ++first.success; },
                         [&] {
                           ++first.fail;
                           Request(manager, retry);
                         });
  engine.RunFor(3);
  EXPECT_EQ(first.fail, 1);
  EXPECT_EQ(first.success, 0);
  EXPECT_EQ(retry.fail, 1);
  EXPECT_EQ(retry.success, 0);
  EXPECT_FALSE(manager.rewardGranted);
}

TEST_F(RewardedTest, AFailureCallbackMayShowTheNextAdvertisement) {
  // Closed before the reward; the failure callback asks again and an advertisement is ready.
  // That showing keeps its own callbacks, and the first showing's late reward pays nobody.
  using engine::AdNote;
  constexpr auto kRewarded = engine::AdFormat::Rewarded;
  ScriptedNetwork& network = Scripted();
  AppLovinAdsNetwork& manager = MakeManager();
  Initialise(manager);
  network.ready[static_cast<int>(kRewarded)] = true;
  Outcome first, retry;
  manager.ShowRewardedAd([&first] { ++first.success; },
                         [&] {
                           ++first.fail;
                           Request(manager, retry);
                         });
  for (AdNote note : {AdNote::Displayed, AdNote::Hidden, AdNote::RewardReceived}) network.Queue(kRewarded, note);
  engine.RunFrame();
  EXPECT_EQ(first.fail, 1);
  EXPECT_EQ(network.shows, (std::vector<std::string>{"rewarded", "rewarded"}));
  EXPECT_TRUE(manager.isShowingRewarded);
  EXPECT_TRUE(manager.resumingFromAd) << "the second showing is on";
  EXPECT_EQ(retry.success, 0) << "the late reward belongs to the first showing";
  for (AdNote note : {AdNote::Displayed, AdNote::RewardReceived, AdNote::Hidden}) network.Queue(kRewarded, note);
  engine.RunFrame();
  EXPECT_EQ(retry.success, 1);
  EXPECT_EQ(retry.fail, 0);
  EXPECT_EQ(first.success, 0);
  EXPECT_FALSE(manager.isShowingRewarded);
}

}  // namespace
}  // namespace ads_tests
