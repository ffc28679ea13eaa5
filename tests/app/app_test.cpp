#include "app/app.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/store/player_prefs.h"
#include "platform/store/sqlite_store.h"
#include "tests/support/process.h"

#include "tests/app/scoped_env.h"
#include "tests/support/faulty_store.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshDir;
using testsupport::ReadFile;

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
  EXPECT_EQ(lines.rfind("{\"t\":", 0), 0u);
}

// With no --data-dir the game makes its folders under the home folder, for the player alone.
TEST(App, TheFoldersItMakesAndTheSaveAreThePlayersOwn) {
  const fs::path home = FreshDir("home");
  app::ScopedEnv homeVariable("HOME", home.c_str()), data("XDG_DATA_HOME", "relative/ignored"),
      state("XDG_STATE_HOME", nullptr);
  auto r = Ninerider({"--headless", "--seconds", "0.5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* folder : {".local", ".local/share", ".local/share/ninerider", ".local/state", ".local/state/ninerider"}) {
    EXPECT_EQ(fs::status(home / folder).permissions() & fs::perms::mask, fs::perms::owner_all) << folder;
  }
  EXPECT_EQ(fs::status(home / ".local/share/ninerider/prefs.db").permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(fs::exists(home / ".local/state/ninerider/ninerider.log"));
  EXPECT_FALSE(fs::exists("relative/ignored"));
  fs::remove_all(home);
}

TEST(App, ExitCodes) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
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
    auto store = engine::SqliteStore::Open(dir / "prefs.db");
    ASSERT_TRUE(store);
    store->Set("NormalDesert1", 1);
    store->Set("Coins", 700);
  }
  auto r = Ninerider({"--headless", "--seconds", "0.5", "--data-dir", dir.string(), "--dump-prefs"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Coins=700\nNormalDesert1=1\n");
}

// Another copy of the game holds the store's write lock: the bike shop's first writes are
// refused, traced as such with the reason, and nothing of them is saved.
TEST(App, WritesALockedStoreRefusesAreTracedAsFailed) {
  const fs::path dir = FreshDir("locked");
  { ASSERT_TRUE(engine::SqliteStore::Open(dir / "prefs.db")->Set("Coins", 0)); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto r = Ninerider({"--headless", "--scene", "1_BikeSelection", "--seconds", "0.2", "--data-dir", dir.string(),
                      "--trace", (dir / "trace.jsonl").string(), "--dump-prefs"});
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string trace = ReadFile(dir / "trace.jsonl");
  for (const char* line : {R"("ev":"pref-failed","key":"currentBike","value":1,"reason":"database is locked"})",
                           R"("ev":"pref-failed","key":"Coins","value":100,"reason":"database is locked"})",
                           R"("ev":"pref-failed","key":"Once","value":1,"reason":"database is locked"})"}) {
    EXPECT_NE(trace.find(line), std::string::npos) << line << "\nin\n" << trace;
  }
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
  testsupport::FaultyStore& faulty = *store;
  engine::PlayerPrefs::Use(std::move(store));
  engine::PlayerPrefs::SetWriteListener(app::TracePrefWrite);
  engine::PlayerPrefs::SetInt("Coins", 700);
  faulty.FailEveryWrite();
  engine::PlayerPrefs::SetAll({{"Coins", 200}, {"Bike2Lock", 1}});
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

}  // namespace
