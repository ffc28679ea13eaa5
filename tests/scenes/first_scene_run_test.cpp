// The built game started in a scene other than the boot scene: it plays by the saved switches
// and with the boot scene's services, as it does when reached through the menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FindLine;
using testsupport::GameRun;
using testsupport::Json;
using testsupport::Saved;

// The clips of the sounds that started, without the music and the bikes' engines.
std::vector<std::string> SwitchedSounds(const GameRun& run) {
  std::vector<std::string> clips;
  for (const Json& line : run.trace) {
    if (line["ev"] != "sound") continue;
    const std::string clip = line.value("clip", "");
    if (clip != "jingle" && clip != "engine" && std::find(clips.begin(), clips.end(), clip) == clips.end()) {
      clips.push_back(clip);
    }
  }
  std::sort(clips.begin(), clips.end());
  return clips;
}

// A Rage race in the city, ridden by the autopilot: it kicks, police sirens wail, it wins.
TEST(FirstSceneRun, ARaceStartedOnItsOwnPlaysByTheSavedSoundSwitch) {
  struct Case {
    std::map<std::string, int> saved;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {{{}, {"kick", "siren", "win"}}, {{{"Sound", 0}}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved.empty() ? "first start" : "Sound 0 saved");
    const GameRun run = testsupport::RunGame(c.saved.empty() ? "race_sound_on" : "race_sound_off",
                                             {"--scene", "5_GamplayRoad 2", "--level", "1", "--autoplay", "--seconds", "60"},
                                             c.saved);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    ASSERT_NE(run.result.out.find("autoplay: result: won"), std::string::npos) << run.result.out;
    EXPECT_EQ(SwitchedSounds(run), c.sounds);
  }
}

// The bike shop's rewarded advertisement, from the test menu: the ad manager is there.
TEST(FirstSceneRun, TheBikeShopsRewardedAdvertisementRunsFromTheTestMenu) {
  const fs::path script = testsupport::FreshDir("rewarded_script") / "rewarded.txt";
  std::ofstream(script) << "0.5 tap ToBikeShop\n3 tap WantAdButton\n4 tap WatchButton\n";
  const GameRun run = testsupport::RunGame("rewarded", {"--online", "--scene", "TestMenu", "--input", script.string(), "--seconds", "12"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  EXPECT_TRUE(FindLine(run.trace, {{"ev", "sdk"}, {"sdk", "ads"}, {"call", "ShowRewardedAd"}})) << run.result.err;
  EXPECT_TRUE(Saved(run, "Coins", 100)) << "the first visit's grant";
  EXPECT_TRUE(Saved(run, "Coins", 600)) << "the reward";
  const std::vector<Json> events = testsupport::ReadTrace(run.dir / "analytics.jsonl");
  EXPECT_TRUE(FindLine(events, {{"event", "ad"}, {"type", "reward"}, {"provider", "Applovin"}}));
  EXPECT_EQ(run.trace.empty() ? "" : testsupport::Scenes(run).back().first, "1_BikeSelection");
}

}  // namespace
