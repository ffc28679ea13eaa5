/*
 * Plays the game from outside: it starts the built program with a command line, then judges the
 * exit code, the printed text, the trace and the files left behind. Tests that need a known save
 * write it first through SqliteStore, and a run's own keys come back through --dump-prefs on
 * standard output. The order is to prepare a fresh folder, run the child to its end, then read
 * what it left. The tests of pref tracing and of ClosestNames call the code in this process
 * instead, and the first of them must undo the global PlayerPrefs state it sets.
 */
#include "app/app.h"
#include "app/scene_choice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/store/player_prefs.h"
#include "platform/store/sqlite_store.h"
#include "tests/support/process.h"

#include "tests/support/scoped_env.h"
#include "tests/support/faulty_store.h"
#include "tests/support/files.h"
#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshDir;
using testsupport::ReadFile;

// RunProcess takes the program and its arguments as one list, so the program goes in front. The
// list is taken by value, which lets callers pass a table row without changing it.
testsupport::ProcessResult Ninerider(std::vector<std::string> args) {
  args.insert(args.begin(), NINERIDER_EXE);
  return testsupport::RunProcess(args);
}

TEST(App, HeadlessRunWritesTraceAndStore) {
  const fs::path dir = FreshDir("run");
  const fs::path trace = dir / "trace.jsonl";
  auto r = Ninerider({"--headless", "--seconds", "2", "--data-dir", dir.string(), "--trace", trace.string(),
                      "--dump-prefs"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir / "prefs.db"));
  EXPECT_TRUE(fs::exists(dir / "ninerider.log"));
  const std::string lines = ReadFile(trace);
  EXPECT_NE(lines.find(R"("ev":"scene","name":"Boot","index":0)"), std::string::npos) << lines;
  // rfind from position 0 can match only at the very start, so this holds the first line to its
  // form; find would accept the text anywhere.
  EXPECT_EQ(lines.rfind("{\"t\":", 0), 0u);
}

// With no --data-dir the game makes its folders under the home folder, for the player alone.
TEST(App, TheFoldersItMakesAndTheSaveAreThePlayersOwn) {
  const fs::path home = FreshDir("home");
  // A null value unsets the variable. One folder is given as a relative path and the other not at
  // all, so both ways of falling back to HOME are tried in one run.
  testsupport::ScopedEnv homeVariable("HOME", home.c_str()), data("XDG_DATA_HOME", "relative/ignored"),
      state("XDG_STATE_HOME", nullptr);
  auto r = Ninerider({"--headless", "--seconds", "0.5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Each level is checked, not just the last: the parents are made by the game too, and each must
  // be 0700.
  for (const char* folder : {".local", ".local/share", ".local/share/ninerider", ".local/state", ".local/state/ninerider"}) {
    EXPECT_EQ(fs::status(home / folder).permissions() & fs::perms::mask, fs::perms::owner_all) << folder;
  }
  EXPECT_EQ(fs::status(home / ".local/share/ninerider/prefs.db").permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(fs::exists(home / ".local/state/ninerider/ninerider.log"));
  // A relative XDG_DATA_HOME taken at its word would make this folder under the working directory.
  EXPECT_FALSE(fs::exists("relative/ignored"));
  fs::remove_all(home);
}

// Exit code 0 goes with the options that only print something, 2 with a command line the game
// cannot use.
TEST(App, ExitCodes) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    // Looked for in both streams joined, so a row does not say which of them carries the text.
    const char* output;
  };
  const Case cases[] = {
      {{"--version"}, 0, "ninerider "},
      {{"--help"}, 0, "--dump-prefs"},
      {{"--nonsense"}, 2, "unknown option"},
      {{"--headless", "--scene", "No Such Scene"}, 2, "unknown scene \"No Such Scene\""},
      {{"--headless", "--data-dir", ""}, 2, "--data-dir needs a folder"},
  };
  for (const Case& c : cases) {
    auto r = Ninerider(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0];
    EXPECT_NE((r.out + r.err).find(c.output), std::string::npos) << r.out << r.err;
  }
}

TEST(App, SavedKeysSurviveAndDump) {
  const fs::path dir = FreshDir("dump");
  {
    // The inner block closes this store before the game opens the same file.
    auto store = engine::SqliteStore::Open(dir / "prefs.db");
    ASSERT_TRUE(store);
    store->Set("NormalDesert1", 1);
    store->Set("Coins", 700);
  }
  auto r = Ninerider({"--headless", "--seconds", "0.5", "--data-dir", dir.string(), "--dump-prefs"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The whole output is compared, so a key too many fails as well. The dump is sorted by name;
  // Music, Sound and Vibration were not saved above but are added by the game as 1, while Coins
  // keeps its 700.
  EXPECT_EQ(r.out, "Coins=700\nMusic=1\nNormalDesert1=1\nSound=1\nVibration=1\n") << "and the switches' first start";
}

// Another copy of the game holds the store's write lock: the bike shop's first writes are
// refused, traced as such with the reason, and nothing of them is saved.
TEST(App, WritesALockedStoreRefusesAreTracedAsFailed) {
  const fs::path dir = FreshDir("locked");
  { ASSERT_TRUE(engine::SqliteStore::Open(dir / "prefs.db")->Set("Coins", 0)); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, before any write. Other connections can
  // still read, so the game loads its save and fails only when it writes.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto r = Ninerider({"--headless", "--scene", "1_BikeSelection", "--seconds", "0.2", "--data-dir", dir.string(),
                      "--trace", (dir / "trace.jsonl").string(), "--dump-prefs"});
  // Only after the child has ended, so the lock covers its whole run. The connection is closed
  // ahead of the first ASSERT, which would otherwise return with it still open.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string trace = ReadFile(dir / "trace.jsonl");
  // The value in a failed line is the one that was refused: Coins was saved as 0 and the shop
  // tried to make it 100.
  for (const char* line : {R"("ev":"pref-failed","key":"currentBike","value":1,"reason":"database is locked"})",
                           R"("ev":"pref-failed","key":"Coins","value":100,"reason":"database is locked"})",
                           R"("ev":"pref-failed","key":"Once","value":1,"reason":"database is locked"})"}) {
    EXPECT_NE(trace.find(line), std::string::npos) << line << "\nin\n" << trace;
  }
  // The quote right after pref keeps this from matching the pref-failed line of the same key.
  EXPECT_EQ(trace.find(R"("ev":"pref","key":"Once")"), std::string::npos);
  EXPECT_NE(r.err.find("store: could not save \"Coins\", \"Once\" (database is locked)"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("Once="), std::string::npos) << r.out;
  fs::remove_all(dir);
}

TEST(App, PrefWritesAreTracedAndARefusedOneAsFailedWithItsReason) {
  const fs::path dir = FreshDir("pref");
  engine::Engine engine;
  engine.SetTrace(engine::Trace::Open(dir / "t.jsonl"));
  auto store = std::make_unique<testsupport::FaultyStore>();
  // The unique_ptr is moved into PlayerPrefs below, so this reference is the test's only way to
  // the store afterwards. It must not be used once Use(nullptr) has run.
  testsupport::FaultyStore& faulty = *store;
  engine::PlayerPrefs::Use(std::move(store));
  engine::PlayerPrefs::SetWriteListener(app::TracePrefWrite);
  engine::PlayerPrefs::SetInt("Coins", 700);
  // Coins=700 is already written by now, so one trace holds both an accepted and a refused write.
  faulty.FailEveryWrite();
  // Two keys in one call: the trace must still have a failed line for each, with its own value.
  engine::PlayerPrefs::SetAll({{"Coins", 200}, {"Bike2Lock", 1}});
  // The listener and the store are static to PlayerPrefs and would reach into later tests of this
  // process. The trace is let go before its file is read.
  engine::PlayerPrefs::SetWriteListener({});
  engine::PlayerPrefs::Use(nullptr);
  engine.SetTrace(nullptr);
  const std::string trace = ReadFile(dir / "t.jsonl");
  for (const char* line : {R"("ev":"pref","key":"Coins","value":700})",
                           R"("ev":"pref-failed","key":"Coins","value":200,"reason":"refused by the test"})",
                           R"("ev":"pref-failed","key":"Bike2Lock","value":1,"reason":"refused by the test"})"}) {
    EXPECT_NE(trace.find(line), std::string::npos) << line << "\nin\n" << trace;
  }
  EXPECT_EQ(trace.find(R"("ev":"pref","key":"Bike2Lock")"), std::string::npos) << trace;
  fs::remove_all(dir);
}

TEST(App, ListsEverySceneWithTheRacesModeAndEnvironment) {
  auto r = Ninerider({"--list-scenes"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A name with a space is listed in quotes, as it would have to be typed in a shell; race scenes
  // also show the options that lead to them.
  for (const char* line : {"  0  Boot\n", "  3  2_EnviornmentSelectScene\n", "\"5_Gamplay 2\"",
                           "5_GamplaySnowRoad       race: --mode Rage --env Snow\n", "race: --mode Normal --env City\n"}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line << " in\n" << r.out;
  }
  EXPECT_EQ(r.out.find("qa_controls"), std::string::npos);
  EXPECT_NE(Ninerider({"--list-scenes", "--qa-scenes"}).out.find("qa_controls"), std::string::npos);
}

TEST(App, AnUnknownSceneNamesTheClosest) {
  auto r = Ninerider({"--headless", "--scene", "5_GameplaySnow"});
  EXPECT_EQ(r.exitCode, 2);
  // The text stops after the first suggestion, so more names may follow it.
  EXPECT_NE(r.err.find("unknown scene \"5_GameplaySnow\"; the closest: \"5_GamplaySnow\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--list-scenes"), std::string::npos) << r.err;
}

TEST(SceneChoice, ClosestNamesPutThoseHoldingTheNameFirst) {
  const std::vector<app::SceneLine> scenes = {{"Boot", 0, ""},
                                              {"0_MainMenu", 1, ""},
                                              {"5_GamplaySnow", 11, "race: --mode Normal --env Snow"},
                                              {"5_GamplayRoad 2", 15, "race: --mode Rage --env City"},
                                              {"5_GamplaySnowRoad", 14, "race: --mode Rage --env Snow"},
                                              {"menu", 7, ""}};
  struct Case {
    const char* name;
    std::vector<std::string> closest;
  };
  // Case is ignored and three names come back. "snow" is held by two names, and Boot fills the
  // third place. No name holds "Race", but three description lines do, and they come in list
  // order. "MENU" puts the equal name ahead of 0_MainMenu, though it stands later in the list.
  // Nothing holds "5_GameplaySnow", so likeness decides: 5_GamplaySnow is one letter away,
  // 5_GamplaySnowRoad five.
  const Case cases[] = {
      {"snow", {"5_GamplaySnow", "5_GamplaySnowRoad", "Boot"}},
      {"Race", {"5_GamplaySnow", "5_GamplayRoad 2", "5_GamplaySnowRoad"}},
      {"MENU", {"menu", "0_MainMenu", "Boot"}},
      {"5_GameplaySnow", {"5_GamplaySnow", "5_GamplaySnowRoad", "5_GamplayRoad 2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ClosestNames(scenes, c.name), c.closest) << c.name;
}

// --mode, --env and --level alone start the race the level screen would load for them.
TEST(App, RaceChoicesAloneStartTheirRace) {
  struct Case {
    std::vector<std::string> args;
    const char* scene;
    int level;
  };
  // What a row leaves out shows the defaults: Snow alone is level 1, and a level alone is raced in
  // the desert.
  const Case cases[] = {
      {{"--env", "Snow"}, "5_GamplaySnow", 1},
      {{"--mode", "Rage", "--env", "City", "--level", "4"}, "5_GamplayRoad 2", 4},
      {{"--level", "3"}, "5_GamplayDesert", 3},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--seconds", "0.1"});
    // The scene name only names the run here. The arguments hold no --scene, so the game itself
    // has to choose.
    const testsupport::GameRun run = testsupport::RunGame(c.scene, args);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const auto scenes = testsupport::Scenes(run);
    ASSERT_FALSE(scenes.empty());
    // The first scene traced is already the race: no Boot or menu comes before it.
    EXPECT_EQ(scenes.front().first, c.scene);
    EXPECT_TRUE(testsupport::Saved(run, "levelConditions", c.level)) << c.scene;
  }
}

}  // namespace
