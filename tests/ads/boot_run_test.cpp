// The built game from its boot scene: the services come up, the remote switches take the
// remote configuration, and the ad manager leaves for "0_MainMenu" at 6 s of real time; a race
// reached through the menus reports its win to analytics and is followed by the interstitial.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "race/level_table.h"
#include "tests/platform/net/loopback_server.h"
#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FindLine;
using testsupport::GameRun;
using testsupport::Json;
using testsupport::ReadFile;

int Count(const std::string& text, const std::string& fragment) {
  int count = 0;
  for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
  return count;
}

// When, on the game's clock, each analytics note of that name was made.
std::vector<double> NoteTimes(const std::vector<Json>& trace, const std::string& note) {
  std::vector<double> times;
  for (const Json& line : trace) {
    if (line.value("ev", "") == "sdk-note" && line.value("sdk", "") == "analytics" && line.value("note", "") == note) {
      times.push_back(line["rt"].get<double>());
    }
  }
  return times;
}

testsupport::ProcessResult Ninerider(std::vector<std::string> args) {
  args.insert(args.begin(), NINERIDER_EXE);
  return testsupport::RunProcess(args);
}

// Ten seconds from the boot scene with a remote configuration of two values.
GameRun RunBoot(const std::string& name, std::vector<std::string> extra) {
  const fs::path remote = testsupport::FreshDir(name + "_remote") / "remote.json";
  std::ofstream(remote) << R"({"interstitialDisplay": false, "bannerDisplay": "TRUE "})";
  std::vector<std::string> args = {"--seconds", "10", "--remote-config", remote.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return testsupport::RunGame(name, args);
}

TEST(BootRun, ServicesComeUpAndTheMenuLoadsAtSixRealSeconds) {
  const GameRun run = RunBoot("online", {"--online"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  const auto& t = run.trace;

  EXPECT_TRUE(FindLine(t, {{"ev", "sdk"}, {"sdk", "ads"}, {"call", "Initialize"}}));
  EXPECT_TRUE(FindLine(t, {{"ev", "sdk-note"}, {"sdk", "ads"}, {"note", "sdk-initialized"}}));
  EXPECT_TRUE(FindLine(t, {{"ev", "sdk"}, {"sdk", "ads"}, {"call", "LoadInterstitial"}}));
  // The analytics SDK needs no network here; its key stays out of the trace.
  const Json* init = FindLine(t, {{"ev", "sdk"}, {"sdk", "analytics"}, {"call", "Initialize"}});
  ASSERT_TRUE(init);
  EXPECT_EQ((*init)["args"], Json::array({"YOUR_ANDROID_GAME_ID", "<set>"}));
  EXPECT_TRUE(FindLine(t, {{"ev", "sdk-note"}, {"sdk", "analytics"}, {"note", "initialized"}}));
  EXPECT_TRUE(FindLine(t, {{"ev", "sdk-note"}, {"sdk", "analytics"}, {"note", "remote-config-updated"}}));

  // Hydrated: the remote values, each asked with its default as the fallback.
  const Json* inter = FindLine(t, {{"call", "RemoteValue"}, {"args", {"interstitialDisplay", "true"}}});
  ASSERT_TRUE(inter);
  EXPECT_EQ((*inter)["result"], "false");
  const Json* banner = FindLine(t, {{"call", "RemoteValue"}, {"args", {"bannerDisplay", "true"}}});
  ASSERT_TRUE(banner);
  EXPECT_EQ((*banner)["result"], "TRUE ");
  EXPECT_TRUE(FindLine(t, {{"call", "RemoteValue"}, {"args", {"internetCheck", "true"}}, {"result", "true"}}));

  const Json* menu = FindLine(t, {{"ev", "scene"}, {"name", "0_MainMenu"}, {"index", 1}});
  ASSERT_TRUE(menu);
  EXPECT_GE((*menu)["rt"].get<double>(), 6.0);
  EXPECT_LT((*menu)["rt"].get<double>(), 6.1);

  EXPECT_TRUE(fs::exists(run.dir / "analytics.jsonl"));
  for (const fs::path& file : {run.dir / "trace.jsonl", run.dir / "ninerider.log", run.dir / "analytics.jsonl"}) {
    EXPECT_EQ(ReadFile(file).find("YOUR_ANDROID_SDK_KEY"), std::string::npos) << file;
  }
}

TEST(BootRun, OfflineTheAdSdkWaitsAndTheMenuStillComes) {
  const GameRun run = RunBoot("offline", {"--offline"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  EXPECT_FALSE(FindLine(run.trace, {{"ev", "sdk"}, {"sdk", "ads"}, {"call", "Initialize"}}));
  EXPECT_TRUE(FindLine(run.trace, {{"ev", "sdk-note"}, {"sdk", "analytics"}, {"note", "initialized"}}));
  // Offline the holder does not ask the SDK itself; the reporter did, so the values still come.
  EXPECT_TRUE(FindLine(run.trace, {{"call", "RemoteValue"}, {"args", {"interstitialDisplay", "true"}}, {"result", "false"}}));
  EXPECT_TRUE(FindLine(run.trace, {{"ev", "scene"}, {"name", "0_MainMenu"}}));
}

// Level 3 of Normal Desert, levels 1 and 2 saved as won there, picked in the menus and ridden by
// the autopilot; extra: the device's network (--online or --offline) and what else the run needs.
GameRun LevelThree(const std::string& name, std::vector<std::string> extra) {
  const fs::path script = fs::path(NR_SOURCE_DIR) / "tests/menus/scripts/level_three.txt";
  std::vector<std::string> args = {"--autoplay", "--input", script.string(), "--seconds", "60"};
  args.insert(args.end(), extra.begin(), extra.end());
  return testsupport::RunGame(name, args, {{"NormalDesert1", 1}, {"NormalDesert2", 1}});
}

// Offline the no-internet pop-up covers every screen unless the remote switch turns it off; with
// it off the player rides, and the win asks for no advertisement.
TEST(BootRun, OfflineALevelThreeWinAsksForNoInterstitial) {
  const fs::path remote = testsupport::FreshDir("remote") / "remote.json";
  std::ofstream(remote) << R"({"internetCheck": false})";
  const GameRun run = LevelThree("level3_offline", {"--offline", "--remote-config", remote.string()});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  ASSERT_TRUE(FindLine(run.trace, {{"ev", "active"}, {"object", "HUDCamera/level_complete_screen"}, {"value", true}}))
      << run.result.err;
  EXPECT_TRUE(FindLine(run.trace, {{"ev", "pref"}, {"key", "NormalDesert3"}, {"value", 1}}));
  EXPECT_FALSE(FindLine(run.trace, {{"ev", "sdk"}, {"sdk", "ads"}, {"call", "ShowInterstitial"}}));
  EXPECT_FALSE(FindLine(run.trace, {{"ev", "active"}, {"object", "AdLoadingCanvas/OverlayCamera/AdScreen"}, {"value", true}}));
}

TEST(BootRun, ALevelThreeWinIsReportedAndTheInterstitialFollowsItsScreen) {
  const GameRun run = LevelThree("level3", {"--online"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  const auto& t = run.trace;
  ASSERT_TRUE(FindLine(t, {{"ev", "scene"}, {"name", "5_GamplayDesert"}})) << run.result.err;
  const Json* shown = FindLine(t, {{"ev", "active"}, {"object", "HUDCamera/level_complete_screen"}, {"value", true}});
  ASSERT_TRUE(shown) << run.result.out;
  EXPECT_TRUE(FindLine(t, {{"ev", "pref"}, {"key", "NormalDesert3"}, {"value", 1}}));
  EXPECT_TRUE(FindLine(t, {{"ev", "pref"}, {"key", "Coins"}, {"value", race::LevelFor(3)->reward}}));

  // LevelCompleted("3"): a progression event, then the custom one.
  const std::vector<Json> events = testsupport::ReadTrace(run.dir / "analytics.jsonl");
  EXPECT_TRUE(FindLine(events, {{"event", "progression"}, {"status", "completed"}, {"stage", "3"}}));
  EXPECT_TRUE(FindLine(events, {{"event", "custom"}, {"params", {{"Number", "3"}, {"Status", "Completed"}}}}));

  // 3 s of real time after the screen the race asks; the ad manager's screen shows for 4 s, then the advertisement.
  const double at = (*shown)["rt"].get<double>();
  const Json* asked = FindLine(t, {{"ev", "active"}, {"object", "AdLoadingCanvas/OverlayCamera/AdScreen"}, {"value", true}});
  ASSERT_TRUE(asked);
  EXPECT_NEAR((*asked)["rt"].get<double>(), at + 3, 0.05);
  const Json* show = FindLine(t, {{"ev", "sdk"}, {"sdk", "ads"}, {"call", "ShowInterstitial"}});
  ASSERT_TRUE(show);
  EXPECT_NEAR((*show)["rt"].get<double>(), at + 3 + 4, 0.05);
  const Json* displayed = FindLine(t, {{"ev", "sdk-note"}, {"sdk", "ads"}, {"note", "interstitial.displayed"}});
  ASSERT_TRUE(displayed);
  EXPECT_GE((*displayed)["rt"].get<double>(), (*show)["rt"].get<double>());
  EXPECT_TRUE(FindLine(events, {{"event", "ad"}, {"type", "interstitial"}, {"provider", "Applovin"}}));
}

TEST(BootRun, AFirstStartSavesTheThreeSwitchesOn) {
  const GameRun run = testsupport::RunGame("first_start", {"--seconds", "1", "--dump-prefs"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  for (const char* line : {"Music=1\n", "Sound=1\n", "Vibration=1\n"}) {
    EXPECT_NE(run.result.out.find(line), std::string::npos) << run.result.out;
  }
}

// An input script's pause and resume 33 s apart, on the virtual clock: the app-open
// advertisement comes, and its impression is reported, at the same moment every run.
TEST(BootRun, AThirtyThreeSecondAbsenceBringsTheAppOpenAdvertisementHeadless) {
  const fs::path script = testsupport::FreshDir("absence_script") / "absence.txt";
  std::ofstream(script) << "7 pause\n40 resume\n";
  std::vector<double> shownAt;
  for (const char* name : {"absence1", "absence2"}) {
    const GameRun run = testsupport::RunGame(name, {"--online", "--input", script.string(), "--seconds", "45"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const Json* show = FindLine(run.trace, {{"ev", "sdk"}, {"sdk", "ads"}, {"call", "ShowAppOpenAd"}});
    ASSERT_TRUE(show) << run.result.err;
    EXPECT_NEAR((*show)["rt"].get<double>(), 40, 0.05);
    shownAt.push_back((*show)["rt"].get<double>());
    const std::vector<Json> events = testsupport::ReadTrace(run.dir / "analytics.jsonl");
    EXPECT_TRUE(FindLine(events, {{"event", "custom"}, {"name", "Applovin_AppOpen_Displayed"}}));
  }
  EXPECT_EQ(shownAt[0], shownAt[1]);
}

// A loopback server stands in for the remote configuration's host and counts what reaches it.
class RemoteConfigHost {
 public:
  explicit RemoteConfigHost(int status)
      : server_([this, status](httplib::Server& s) {
          s.Get("/remote.json", [this, status](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = status;
            res.set_content(R"({"interstitialDisplay": false})", "application/json");
          });
        }) {}
  std::string Url() const { return server_.Url("/remote.json"); }
  std::atomic<int> hits{0};

 private:
  nettest::LoopbackServer server_;
};

TEST(BootRun, OfflineNoRequestLeavesTheGame) {
  RemoteConfigHost host(200);
  const GameRun offline = testsupport::RunGame("offline_http", {"--offline", "--remote-config", host.Url(), "--seconds", "40"});
  ASSERT_EQ(offline.result.exitCode, 0) << offline.result.err;
  EXPECT_EQ(host.hits, 0);
  EXPECT_FALSE(FindLine(offline.trace, {{"ev", "sdk-note"}, {"sdk", "analytics"}, {"note", "remote-config-updated"}}));

  // The same run online fetches it once. Its answer takes real time, any number of headless
  // frames: five minutes of game time give it room whatever the load.
  const GameRun online = testsupport::RunGame("online_http", {"--online", "--remote-config", host.Url(), "--seconds", "300"});
  ASSERT_EQ(online.result.exitCode, 0) << online.result.err;
  EXPECT_EQ(host.hits, 1);
  EXPECT_TRUE(FindLine(online.trace, {{"call", "RemoteValue"}, {"args", {"interstitialDisplay", "true"}}, {"result", "false"}}));
}

TEST(BootRun, AFailedRemoteConfigurationFetchIsTriedAgainAfterTenThenTwentySeconds) {
  RemoteConfigHost host(500);
  // The retries wait on the game's clock while the answers take real time, which headless is
  // any number of frames: what the clock fixes is how long after each failure the next request
  // goes out. Five minutes leave the first two retries (due near 11.5 s and 31.5 s) ample room.
  const GameRun run = testsupport::RunGame("failing_http", {"--remote-config", host.Url(), "--seconds", "300"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  const std::vector<double> asked = NoteTimes(run.trace, "remote-config-requested");
  const std::vector<double> failed = NoteTimes(run.trace, "remote-config-failed");
  ASSERT_GE(failed.size(), 2u) << run.result.err;
  ASSERT_GE(asked.size(), 3u) << run.result.err;
  ASSERT_LE(asked.size(), failed.size() + 1);  // never a second request while one is out
  double wait = 10;
  for (std::size_t i = 0; i < failed.size(); ++i, wait *= 2) {
    SCOPED_TRACE(i);
    EXPECT_GT(failed[i], asked[i]);
    if (i + 1 == asked.size()) break;
    // The first frame at or after the due time; the trace keeps microseconds.
    EXPECT_GE(asked[i + 1] - failed[i], wait - 1e-5);
    EXPECT_LT(asked[i + 1] - failed[i], wait + 1.0 / 60 + 1e-5);
  }
  // One log line per failure, each with its own wait.
  EXPECT_EQ(Count(run.result.err, "analytics: no remote configuration: "), static_cast<int>(failed.size())) << run.result.err;
  EXPECT_EQ(Count(run.result.err, "trying again in 10 s"), 1);
  EXPECT_EQ(Count(run.result.err, "trying again in 20 s"), 1);
  // Every answered request reached the server, and nothing else did.
  EXPECT_GE(host.hits, static_cast<int>(failed.size()));
  EXPECT_LE(host.hits, static_cast<int>(asked.size()));
}

TEST(BootRun, AdsAndRemoteConfigFlags) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* output;
  };
  const std::string dir = testsupport::FreshDir("flags").string();
  const Case cases[] = {
      {{"--ads", "fill=2"}, 2, "--ads: "},
      {{"--ads", "nonsense"}, 2, "--ads: "},
      {{"--remote-config", "/no/such/file.json"}, 2, "--remote-config needs a JSON file or an http(s) address"},
      {{"--help"}, 0, "faults=F+F"},
      {{"--help"}, 0, "--remote-config FILE|URL"},
      {{"--headless", "--seconds", "0.5", "--data-dir", dir, "--ads", "fill=0.5,faults=display+latereward"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const auto r = Ninerider(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE((r.out + r.err).find(c.output), std::string::npos) << r.out << r.err;
  }
}

}  // namespace
