// The remote switches: the parsing rule, hydration, and the connection loop in scaled time.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "analytics/byte_brew_connection.h"
#include "analytics/byte_brew_settings.h"
#include "platform/analytics_sdk/recording_analytics.h"
#include "platform/device/device.h"
#include "platform/device/recording_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace {

// An absent value and empty text are separate inputs, and both are off. Case and surrounding
// whitespace do not matter, so " TRUE \t\n" is on, but a space inside the word, as in "t rue",
// makes it off. "tru" and "truee" rule out a prefix match in either direction.
TEST(ToBool, OnlyAFormOfTrueIsOn) {
  struct Case {
    std::optional<std::string_view> text;
    bool on;
  };
  const Case cases[] = {
      {std::nullopt, false}, {"", false},      {"true", true},  {" TRUE \t\n", true}, {"True", true},
      {"1", false},          {"yes", false},   {"on", false},   {"false", false},     {"truee", false},
      {"tru", false},        {"t rue", false}, {"   ", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ByteBrewConnection::ToBool(c.text), c.on) << (c.text ? std::string(*c.text) : "<absent>");
  }
}

// The engine is a member, so it is already built when the constructor body installs the recording
// SDK into it. Settings go in before a holder exists, because the loop's first attempt passes the
// game id and key to the SDK.
class GatesTest : public testing::Test {
 protected:
  GatesTest() {
    engine::Device::Reset();
    // The cast is to a reference, so a backend of another type throws std::bad_cast here instead
    // of leaving a null pointer for the tests.
    device = &dynamic_cast<engine::RecordingDevice&>(engine::Device::Backend());
    sdk = &engine::RecordingAnalytics::Install(engine);
    ByteBrewSettings settings;
    settings.androidEnabled = true;
    settings.androidGameID = "game";
    settings.androidSDKKey = "key";
    ByteBrewSettings::Use(settings);
  }

  // Use the returned reference only for the first holder. A second one destroys itself as it
  // wakes, so the test that makes two drops the second result.
  ByteBrewConnection& MakeHolder(bool defaultInter = true) {
    ByteBrewConnection* made = nullptr;
    engine.Build([&] {
      made = &engine::GameObject::Create("ByteBrewConnection").AddComponent<ByteBrewConnection>();
      made->defaultInter = defaultInter;
    });
    return *made;
  }

  void SetOnline(bool online) {
    device->SetReachability(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                   : engine::NetworkReachability::NotReachable);
  }

  engine::Engine engine;
  engine::RecordingDevice* device = nullptr;
  engine::RecordingAnalytics* sdk = nullptr;
};

TEST_F(GatesTest, DefaultsHoldUntilRemoteValuesReplaceThem) {
  // These values cover three outcomes: a form of true with a leading space, an odd value, and a
  // key left out altogether, which the internet check shows.
  sdk->PrepareRemoteValues({{"interstitialDisplay", "false"}, {"bannerDisplay", " True"}, {"openAppDisplay", "1"}});
  ByteBrewConnection& gates = MakeHolder();
  EXPECT_TRUE(gates.InterstitialHandler()) << "the default until remote values arrive";
  engine.RunFor(1.4);
  EXPECT_TRUE(sdk->initializeCalls().empty());
  engine.RunFor(0.3);  // 1.5 s: initialise, ask for the configuration; it arrives a frame later
  ASSERT_EQ(sdk->initializeCalls().size(), 1u);
  EXPECT_EQ(sdk->initializeCalls()[0].appId, "game");
  EXPECT_TRUE(sdk->initializeCalls()[0].keyGiven);
  // The runs add up to 1.4 + 0.3 + 10.1 = 11.8 s, just past the second attempt at 1.5 + 10 = 11.5
  // s.
  engine.RunFor(10.1);  // the next attempt finds the SDK ready and asks for the configuration
  EXPECT_TRUE(gates.connectionBuilt);
  EXPECT_FALSE(gates.InterstitialHandler());
  EXPECT_TRUE(gates.BannerHandler());
  EXPECT_FALSE(gates.OpenAppHandler()) << "1 is not a form of true";
  EXPECT_TRUE(gates.InternetCheckHandler()) << "a missing key takes its default";
  EXPECT_EQ(gates.ReturnInterstitialState(), gates.InterstitialHandler());
  // A later configuration turns interstitials on again.
  sdk->PrepareRemoteValues({{"interstitialDisplay", "true"}});
  // This request brings no callback of its own, and three frames are far too few for the loop's
  // ten-second wait to end. The switch can therefore change only through the holder's own
  // subscription to configuration updates.
  engine::Engine::Current().Service<engine::Analytics>().RequestRemoteConfig(nullptr);
  engine.RunFrames(3);
  EXPECT_TRUE(gates.InterstitialHandler());
}

TEST_F(GatesTest, AMissingKeyFallsBackToItsDefaultAndAnOddValueIsOff) {
  sdk->PrepareRemoteValues({{"bannerDisplay", "yes"}});
  // With the interstitial default off, a missing key gives a different answer from the usual
  // default of on, so the test can tell that the holder's own field was used.
  ByteBrewConnection& gates = MakeHolder(/*defaultInter=*/false);
  engine.RunFor(12);
  ASSERT_TRUE(gates.connectionBuilt);
  EXPECT_FALSE(gates.BannerHandler()) << "on by default, but \"yes\" is off";
  EXPECT_FALSE(gates.InterstitialHandler()) << "missing: its default, off";
  EXPECT_TRUE(gates.CustomBannerHandler()) << "missing: its default, on";
}

TEST_F(GatesTest, HydrationTwiceForOneFetchGivesTheSameSwitches) {
  // Values already on the device when the loop first looks: it hydrates at once, and the
  // update callback hydrates again when the fetch it asked for answers.
  sdk->PrepareRemoteValues({{"interstitialDisplay", "false"}});
  engine::Analytics& analytics = engine.Service<engine::Analytics>();
  // This is the one initialise call counted at the end. The holder must add none, since it finds
  // the SDK ready.
  analytics.Initialize("game", "key");
  analytics.RequestRemoteConfig(nullptr);
  engine.RunFrames(3);
  ASSERT_TRUE(analytics.HasRemoteValues());
  ByteBrewConnection& gates = MakeHolder();
  int hydrations = 0;
  gates.AddOnRemoteConfigHydrated([&hydrations] { ++hydrations; });
  const std::uint64_t removed = gates.AddOnRemoteConfigHydrated([] { FAIL() << "removed"; });
  EXPECT_TRUE(gates.RemoveOnRemoteConfigHydrated(removed));
  // 1.6 s passes the first attempt at 1.5 s and leaves a few frames for the fetch to answer, which
  // gives the second hydration. The second attempt at 11.5 s is not reached.
  engine.RunFor(1.6);
  EXPECT_EQ(hydrations, 2);
  EXPECT_TRUE(gates.connectionBuilt);
  EXPECT_FALSE(gates.InterstitialHandler());
  EXPECT_TRUE(gates.BannerHandler());
  EXPECT_EQ(sdk->initializeCalls().size(), 1u) << "the SDK was ready: the holder asked nothing";
}

TEST_F(GatesTest, TheLoopStandsStillAtTimeScaleZero) {
  sdk->PrepareRemoteValues({{"interstitialDisplay", "false"}});
  ByteBrewConnection& gates = MakeHolder();
  engine::Time::SetTimeScale(0);
  engine.RunFor(60);
  EXPECT_TRUE(sdk->initializeCalls().empty());
  EXPECT_TRUE(gates.InterstitialHandler());
  engine::Time::SetTimeScale(1);
  // The 60 s at scale zero count for nothing, so both waits still lie ahead: 11.7 s covers the
  // attempts at 1.5 s and 11.5 s.
  engine.RunFor(11.7);
  EXPECT_EQ(sdk->initializeCalls().size(), 1u);
  EXPECT_FALSE(gates.InterstitialHandler());
}

TEST_F(GatesTest, OfflineTheSdkIsNotAskedAndTheLoopRetriesEveryTenSeconds) {
  SetOnline(false);
  ByteBrewConnection& gates = MakeHolder();
  // Attempts at 1.5 s and 11.5 s both find no network. The next runs end at 15 + 6.4 = 21.4 s and
  // then 21.6 s, on either side of the third attempt.
  engine.RunFor(15);
  EXPECT_TRUE(sdk->initializeCalls().empty());
  SetOnline(true);
  engine.RunFor(6.4);
  EXPECT_TRUE(sdk->initializeCalls().empty()) << "the next attempt is at 21.5 s";
  engine.RunFor(0.2);
  EXPECT_EQ(sdk->initializeCalls().size(), 1u);
  EXPECT_TRUE(gates.initAttempted);
  EXPECT_FALSE(gates.connectionBuilt) << "remote values never came: the defaults stay";
  EXPECT_TRUE(gates.InterstitialHandler());
  // An initialisation that never finishes is not asked for again by this loop.
  sdk->SetInitializeAtOnce(false);
  sdk->SetInitialized(false);
  // 60 s leaves room for six more ten-second waits. The attempt at 21.5 s already set
  // initAttempted, and the call count stays at one.
  engine.RunFor(60);
  EXPECT_EQ(sdk->initializeCalls().size(), 1u);
}

TEST_F(GatesTest, ALostSessionStartsANewLoopKeepingTheLastValues) {
  sdk->PrepareRemoteValues({{"interstitialDisplay", "false"}});
  ByteBrewConnection& gates = MakeHolder();
  engine.RunFor(12);  // hydrated by the update callback at 11.5 s, during the loop's wait
  ASSERT_TRUE(gates.connectionBuilt);
  sdk->PrepareRemoteValues({});
  sdk->SetInitialized(false);
  engine.RunFor(9.6);  // 21.5 s: the loop finds the values in, then the session gone
  EXPECT_FALSE(gates.connectionBuilt);
  EXPECT_FALSE(gates.initAttempted);
  EXPECT_FALSE(gates.InterstitialHandler()) << "only a hydration changes the switches";
  // The new loop starts at about 21.5 s and waits its own 1.5 s, so its first attempt falls at 23
  // s and this run ends at 23.1 s. The last run ends at 33.2 s, past the second attempt at 33 s.
  engine.RunFor(1.5);  // the new loop's first attempt asks the SDK again
  EXPECT_EQ(sdk->initializeCalls().size(), 2u);
  engine.RunFor(10.1);
  EXPECT_TRUE(gates.connectionBuilt);
  EXPECT_TRUE(gates.InterstitialHandler()) << "the new configuration has no key: its default";
}

TEST_F(GatesTest, ASecondHolderGoesAndDisablingStopsTheLoop) {
  ByteBrewConnection& first = MakeHolder();
  MakeHolder(/*defaultInter=*/false);  // destroys itself when it wakes
  EXPECT_EQ(ByteBrewConnection::instance, &first);
  EXPECT_EQ(engine.FindObjectsOfType<ByteBrewConnection>().size(), 1u);
  EXPECT_TRUE(first.InterstitialHandler());
  engine.RunFrame();
  // Disabling comes one frame in, before the first attempt at 1.5 s. The 30 s that follow would
  // have held attempts at 1.5, 11.5 and 21.5 s, so an empty call list shows that the loop has
  // stopped.
  first.SetEnabled(false);
  EXPECT_FALSE(first.retryCo);
  engine.RunFor(30);
  EXPECT_TRUE(sdk->initializeCalls().empty());
  first.SetEnabled(true);  // not restarted
  engine.RunFor(30);
  EXPECT_TRUE(sdk->initializeCalls().empty());
}

}  // namespace
