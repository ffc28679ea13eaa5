// The analytics reporter's events, and the settings record the SDK initialises with.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/byte_brew_analytics.h"
#include "analytics/byte_brew_settings.h"
#include "analytics/report_events.h"
#include "platform/analytics_sdk/recording_analytics.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

using engine::AdImpressionEvent;
using engine::AnalyticsAdType;
using engine::AnalyticsEvent;
using engine::CustomEvent;
using engine::ProgressionEvent;
using engine::ProgressionStatus;
using engine::PurchaseEvent;

// Tests compare whole event lists, so one extra, missing or reordered event fails them. Started()
// brings up a reporter, and Take() hands out what was recorded since the previous Take().
class ReporterTest : public testing::Test {
 protected:
  ReporterTest() {
    sdk = &engine::RecordingAnalytics::Install(engine);
    ByteBrewSettings settings;
    settings.androidEnabled = true;
    settings.androidGameID = "game";
    ByteBrewSettings::Use(settings);
  }

  // A reporter that has started (so the SDK is initialised and the label set).
  ByteBrewAnalytics& Started(GameType type) {
    // The type is set inside the Build callback because the reporter derives its label from it
    // when it starts; the two frames afterwards let that start happen. If another reporter is
    // alive, the new one destroys itself and the returned reference must not be used.
    ByteBrewAnalytics* made = nullptr;
    engine.Build([&] {
      made = &engine::GameObject::Create("ByteBrewAnalytics").AddComponent<ByteBrewAnalytics>();
      made->gameType = type;
    });
    engine.RunFrames(2);
    return *made;
  }

  // The events sent since the last call.
  std::vector<AnalyticsEvent> Take() {
    // The recording only grows during a test, and seen marks where the last call stopped. With 5
    // events recorded and seen at 3, this copies the last two and moves seen to 5, so an immediate
    // second call returns an empty list.
    std::vector<AnalyticsEvent> out(sdk->events().begin() + static_cast<std::ptrdiff_t>(seen), sdk->events().end());
    seen = sdk->events().size();
    return out;
  }

  engine::Engine engine;
  engine::RecordingAnalytics* sdk = nullptr;
  // Index of the first event not yet handed out. It must not pass the end of the SDK's list, so a
  // test that cleared the recording would have to reset this too.
  std::size_t seen = 0;
};

TEST_F(ReporterTest, AWonRaceUsesTheLabelOfTheGameType) {
  for (const auto& [type, label] : {std::pair{GameType::Game2D, "Scene"}, std::pair{GameType::Game3D, "Level"}}) {
    SCOPED_TRACE(label);
    ByteBrewAnalytics& reporter = Started(type);
    EXPECT_EQ(reporter.eventName, label);
    reporter.LevelCompleted("3");
    // Nothing is taken after Started(), so this exact list also shows that starting a reporter
    // sends no event. The progression event comes before the custom one.
    EXPECT_EQ(Take(), (std::vector<AnalyticsEvent>{
                          ProgressionEvent{ProgressionStatus::Completed, label, "3", "", false},
                          CustomEvent{label, {{"Number", "3"}, {"Status", "Completed"}}},
                      }));
    // The first reporter has to be gone before the next pass. While it lives, a new reporter
    // destroys itself, and the Game3D pass would then work through a dead reference.
    engine::Destroy(reporter.gameObject());
    engine.RunFrame();
  }
}

// Starting and failing a level send a progression event followed by a custom one, while a restart
// sends the custom event alone. With a mode, the progression event carries mode, label and number,
// as in "Rage", "Scene", "7", and its flag is true. Without one, label and number move forward,
// the third text is empty and the flag is false.
TEST_F(ReporterTest, EachOperationSendsItsCalls) {
  ByteBrewAnalytics& r = Started(GameType::Game2D);
  struct Case {
    const char* name;
    // A std::function is needed because the calls capture the reporter.
    std::function<void()> call;
    std::vector<AnalyticsEvent> sent;
  };
  // Empty text is sent on as it is: a failed level "" still gives both events with an empty
  // number. An impression reported without a unit or type carries "0" in that place. The purchase
  // case takes no arguments and expects fixed values, with the price written as a float so that
  // the exact comparison holds.
  const Case cases[] = {
      {"PlayBtnPress", [&] { r.PlayBtnPress(); }, {CustomEvent{"PlayBtnPressed", {}}}},
      {"RateUs", [&] { r.RateUs(); }, {CustomEvent{"RateUsBtnPressed", {}}}},
      {"RateUs(scene)", [&] { r.RateUs("0_MainMenu"); }, {CustomEvent{"0_MainMenu_RateUsBtnPressed", {}}}},
      {"ApplicationQuit", [&] { r.ApplicationQuit("Menu"); }, {CustomEvent{"Menu_GameQuit", {}}}},
      {"ExtraCustomEvent", [&] { r.ExtraCustomEvent("Anything"); }, {CustomEvent{"Anything", {}}}},
      {"LevelStarted(mode)",
       [&] { r.LevelStarted("Rage", "7"); },
       {ProgressionEvent{ProgressionStatus::Started, "Rage", "Scene", "7", true},
        CustomEvent{"Scene", {{"Mode", "Rage"}, {"Number", "7"}, {"Status", "Started"}}}}},
      {"LevelFailed",
       [&] { r.LevelFailed(""); },
       {ProgressionEvent{ProgressionStatus::Failed, "Scene", "", "", false},
        CustomEvent{"Scene", {{"Number", ""}, {"Status", "Failed"}}}}},
      {"LevelRestarted", [&] { r.LevelRestarted("2"); }, {CustomEvent{"Scene", {{"Number", "2"}, {"Status", "Restarted"}}}}},
      {"LevelRestarted(mode)",
       [&] { r.LevelRestarted("Normal", "2"); },
       {CustomEvent{"Scene", {{"Mode", "Normal"}, {"Number", "2"}, {"Status", "Restarted"}}}}},
      {"ApplovinOpenAdShown", [&] { r.ApplovinOpenAdShown(); }, {CustomEvent{"Applovin_AppOpen_Displayed", {}}}},
      {"AdmobOpenAppShown", [&] { r.AdmobOpenAppShown(); }, {CustomEvent{"Admob_AppOpen_Displayed", {}}}},
      {"ApplovinIntersititalShown",
       [&] { r.ApplovinIntersititalShown(""); },
       {AdImpressionEvent{AnalyticsAdType::Interstitial, "", "0", "Applovin"}}},
      {"AdmobIntersititalShown(unit)",
       [&] { r.AdmobIntersititalShown("end", "unit-7"); },
       {AdImpressionEvent{AnalyticsAdType::Interstitial, "end", "unit-7", "Admob"}}},
      {"OvantRewardedShown", [&] { r.OvantRewardedShown("shop"); }, {AdImpressionEvent{AnalyticsAdType::Reward, "shop", "0", "Ovant"}}},
      {"AdmobRewardedShown(type)",
       [&] { r.AdmobRewardedShown("shop", "coins"); },
       {AdImpressionEvent{AnalyticsAdType::Reward, "shop", "coins", "Admob"}}},
      {"IAPTrackingEvent",
       [&] { r.IAPTrackingEvent(); },
       {PurchaseEvent{"Apple App Store", "USD", 5.99f, "currencyPack01", "Currencies"}}},
  };
  // Drops whatever was recorded before the table, so the first case is compared with its own
  // events only.
  Take();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    EXPECT_EQ(Take(), c.sent);
  }
}

TEST_F(ReporterTest, ASecondReporterGoesAndEventsKeepGoingThroughTheFirst) {
  ByteBrewAnalytics& first = Started(GameType::Game3D);
  // The second reporter has the other game type on purpose. The label "Level" further down then
  // proves that the first reporter and its label survived.
  Started(GameType::Game2D);  // destroys itself when it wakes
  EXPECT_EQ(ByteBrewAnalytics::instance, &first);
  EXPECT_EQ(engine.FindObjectsOfType<ByteBrewAnalytics>().size(), 1u);
  Take();
  ByteBrewAnalytics::instance->LevelRestarted("1");
  EXPECT_EQ(Take(), (std::vector<AnalyticsEvent>{CustomEvent{"Level", {{"Number", "1"}, {"Status", "Restarted"}}}}));
}

TEST_F(ReporterTest, ReportEventsHooksSendNothing) {
  ReportEvents* hooks = nullptr;
  engine.Build([&] { hooks = &engine::GameObject::Create("Hooks").AddComponent<ReportEvents>(); });
  // A running reporter makes the empty list at the end meaningful, because an event sent through
  // it by a hook would be recorded.
  Started(GameType::Game2D);
  Take();
  engine::CallByName(*hooks, "LevelClicked", 4, engine::CallVia::UI);
  // Hooks are found by their text, so the compiler does not notice a renamed method; the returned
  // true is what shows that each one exists. Spelling and case must match the class exactly:
  // "Levelfailed" and "LevelFailed" are separate entries.
  for (const char* hook : {"PlayClicked", "PauseClicked", "ResumeClicked", "Levelfailed", "LevelCleared",
                           "GameplayStarted", "GameQuited", "LevelComleted", "LevelFailed", "LevelFailedTimeover"}) {
    EXPECT_TRUE(engine::CallByName(*hooks, hook, {}, engine::CallVia::UI)) << hook;
  }
  EXPECT_EQ(hooks->levelNo, 4);
  EXPECT_TRUE(Take().empty());
}

// --- the settings record ------------------------------------------------------------------

TEST(ByteBrewSettingsFile, TheShippedFileHoldsPlaceholdersAndTheAndroidEntryIsOn) {
  const std::filesystem::path file = ByteBrewSettings::DataFile();
  ASSERT_FALSE(file.empty());
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  ByteBrewSettings settings;
  ASSERT_TRUE(ByteBrewSettings::FromJson(text.str(), settings));
  EXPECT_TRUE(settings.androidEnabled);
  EXPECT_EQ(settings.androidGameID, "YOUR_ANDROID_GAME_ID");
  EXPECT_EQ(settings.androidSDKKey, "YOUR_ANDROID_SDK_KEY");
  EXPECT_FALSE(settings.iosEnabled);
  // An array is valid JSON but not a settings record. The same record is reused because its
  // Android entry is on by now, so a failed read that reset it would show in the next check.
  EXPECT_FALSE(ByteBrewSettings::FromJson("[1, 2]", settings));
  EXPECT_TRUE(settings.androidEnabled) << "a failed read leaves the record alone";
}

TEST(ByteBrewSettingsFile, TheSdkStartsWithThisPlatformsEntryOnlyAndTheKeyIsNeverLogged) {
  engine::Engine engine;
  engine::RecordingAnalytics& sdk = engine::RecordingAnalytics::Install(engine);
  engine::LogCapture logs;
  ByteBrewSettings::InitializeSdk();  // the shipped file, read on first use
  // Placeholder text counts as a filled entry: the SDK is initialised with it like any other id
  // and key.
  ASSERT_EQ(sdk.initializeCalls().size(), 1u);
  EXPECT_EQ(sdk.initializeCalls()[0].appId, "YOUR_ANDROID_GAME_ID");
  EXPECT_TRUE(sdk.initializeCalls()[0].keyGiven);

  // Only the iOS entry is on, and the platform under test is Android, so neither call reaches the
  // SDK and the count stays at one. The two refused calls share a single log line. The Android key
  // is filled in although its entry is off, so that a message printing it would be caught.
  ByteBrewSettings off;
  off.iosEnabled = true;
  off.iosGameID = "ios";
  off.androidSDKKey = "secret-key";
  ByteBrewSettings::Use(off);
  ByteBrewSettings::InitializeSdk();
  ByteBrewSettings::InitializeSdk();
  EXPECT_EQ(sdk.initializeCalls().size(), 1u);
  EXPECT_EQ(logs.Count("analytics: not initialised"), 1);
  EXPECT_FALSE(logs.Contains("secret-key"));
}

}  // namespace
