// The built game played from its boot scene by the QA input scripts in scripts/, its races
// ridden by the autopilot: the menus into a race and, after the interstitial, back to the menu;
// a garage purchase paid with a race's coins and ridden in the next race. Checked on the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;
using testsupport::GameRun;
using testsupport::FindLine;
using testsupport::Json;
using testsupport::Saved;
using testsupport::Scenes;

// Plays tests/menus/scripts/<script> from the boot scene, on the autopilot, for seconds of game
// time on a store holding saved.
GameRun Play(const std::string& script, double seconds, const std::map<std::string, int>& saved = {}) {
  const fs::path path = fs::path(NR_SOURCE_DIR) / "tests/menus/scripts" / script;
  return testsupport::RunGame(script, {"--autoplay", "--input", path.string(), "--seconds", std::to_string(seconds)},
                              saved);
}

// The game time of the first line holding every field of want, if any.
std::optional<double> TimeOf(const GameRun& run, const Json& want) {
  const Json* line = FindLine(run.trace, want);
  return line ? std::optional<double>((*line)["t"].get<double>()) : std::nullopt;
}

// The clips of every sound the "Sound" switch governs that the run started.
std::vector<std::string> SwitchedSounds(const GameRun& run) {
  static const std::vector<std::string> kSwitched = {"click", "win", "lose", "kick", "crash", "siren", "horn"};
  std::vector<std::string> out;
  for (const Json& line : run.trace) {
    if (line["ev"] != "sound") continue;
    const std::string clip = line.value("clip", "");
    if (std::find(kSwitched.begin(), kSwitched.end(), clip) != kSwitched.end()) out.push_back(clip);
  }
  return out;
}

bool Has(const std::vector<std::string>& clips, const std::string& clip) {
  return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

// One run for both halves: ctest starts a process per test, so a shared suite run would be
// made once per test, and side by side in one folder.
TEST(PlayerRun, TheMenusLeadIntoTheRaceAndItsMenuExitBackToTheMainMenu) {
  const GameRun run = Play("menu_to_race.txt", 80);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  const auto scenes = Scenes(run);
  const std::vector<std::string> expected = {"Boot", "0_MainMenu", "1_ModeSelection", "2_EnviornmentSelectScene",
                                             "3_LevelsSelection", "5_GamplayDesert", "0_MainMenu"};
  ASSERT_EQ(scenes.size(), expected.size()) << run.result.err;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(scenes[i].first, expected[i]);
  EXPECT_NEAR(scenes[1].second, 6.0, 0.1) << "the ad manager opens the menu";
  EXPECT_NEAR(scenes[5].second, 10.5 + 4.0, 0.1) << "the race loads 4 s after the level tap";

  // The autopilot rode it (its pointers) and won it; the script's own taps went on being heard.
  EXPECT_TRUE(FindLine(run.trace, {{"ev", "pointer"}, {"phase", "down"}, {"id", 200}, {"object", "HUDCamera/BikeUI/Gas"}}));
  EXPECT_NE(run.result.out.find("autoplay: result: won"), std::string::npos) << run.result.out;
  ASSERT_TRUE(Saved(run, "NormalDesert1", 1)) << run.result.err;

  const auto shown = TimeOf(run, {{"ev", "active"}, {"object", "HUDCamera/level_complete_screen"}, {"value", true}});
  ASSERT_TRUE(shown) << run.result.err;
  // The interstitial came and went first (when the network let it); the tap is the script's (300).
  const auto hidden = TimeOf(run, {{"ev", "sdk-note"}, {"sdk", "ads"}, {"note", "interstitial.hidden"}});
  const auto click = TimeOf(run, {{"ev", "pointer"}, {"phase", "click"}, {"id", 300},
                                  {"object", "HUDCamera/level_complete_screen/MENUButton"}});
  ASSERT_TRUE(click) << run.result.err;
  EXPECT_NEAR(*click, *shown + 13, 0.05) << "the script's steps after the wait count from the screen";
  if (hidden) {
    EXPECT_LT(*hidden, *click);
  }
  EXPECT_NEAR(scenes[6].second, *click + 1.0, 0.05) << "the menu exit: a second after the menu button";

  const std::vector<std::string> sounds = SwitchedSounds(run);
  EXPECT_TRUE(Has(sounds, "click") && Has(sounds, "win")) << "a first start has the sound on";
}

TEST(PlayerRun, WithTheSoundSavedOffNoClickNorTheWinIsHeard) {
  const GameRun run = Play("menu_to_race.txt", 80, {{"Sound", 0}});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  ASSERT_TRUE(Saved(run, "NormalDesert1", 1)) << "the race was won";
  EXPECT_EQ(SwitchedSounds(run), std::vector<std::string>{});
  EXPECT_TRUE(FindLine(run.trace, {{"ev", "sound"}, {"clip", "jingle"}})) << "the music has its own switch";
}

TEST(GarageRun, ABikeBoughtWithARacesCoinsIsTheOneTakenIntoTheNextRace) {
  // Level 4 is open, and no coins are saved: the purchase is paid with the race's 1000.
  const GameRun run = Play("garage_purchase.txt", 99, {{"NormalCity1", 1}, {"NormalCity2", 1}, {"NormalCity3", 1}});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  const auto won = Saved(run, "Coins", 1000);
  ASSERT_TRUE(won) << run.result.out << run.result.err;
  EXPECT_EQ(Saved(run, "NormalCity4", 1), won);
  const auto bought = Saved(run, "Bike1", 1);
  ASSERT_TRUE(bought) << run.result.err;
  EXPECT_EQ(Saved(run, "Coins", 0), bought) << "exactly the 1000 coins paid";

  const auto scenes = Scenes(run);
  const std::vector<std::string> expected = {"Boot", "0_MainMenu", "1_ModeSelection", "2_EnviornmentSelectScene",
                                             "3_LevelsSelection", "5_Gamplay 2", "0_MainMenu", "4_BikeSelection",
                                             "1_ModeSelection", "2_EnviornmentSelectScene", "3_LevelsSelection",
                                             "5_Gamplay 2"};
  ASSERT_EQ(scenes.size(), expected.size()) << run.result.err;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(scenes[i].first, expected[i]);
  EXPECT_GT(*bought, scenes[7].second);
  EXPECT_LT(*bought, scenes[8].second) << "bought before the garage's select button left";

  // The last bike the garage saved is the one bought, and nothing after it changed that.
  int last = -1;
  for (const Json& line : run.trace) {
    if (line["ev"] == "pref" && line["key"] == "LastSelectedBike") last = line["value"].get<int>();
  }
  EXPECT_EQ(last, 1);

  // The autopilot takes this race too, once it is released.
  const bool ridden = std::any_of(run.trace.begin(), run.trace.end(), [&](const Json& line) {
    return line["ev"] == "pointer" && line["phase"] == "down" && line["id"] == 200 &&
           line["t"].get<double>() > scenes[11].second;
  });
  EXPECT_TRUE(ridden);
}

}  // namespace
