// Writes that belong together are saved whole or not at all, whatever fails or kills the
// process, and a refused write says why.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/sqlite_store.h"
#include "tests/platform/store/store_testing.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_store::SameValue;
using testing_store::TempFolder;

// A purchase: the balance, the bike, and enough besides to span several pages of the file.
std::vector<StoredEntry> Batch(int round) {
  std::vector<StoredEntry> entries = {{"Coins", 1000 - round}, {"Bike2Lock", round}};
  for (int i = 0; i < 40; ++i) {
    entries.emplace_back("note" + std::to_string(i), std::to_string(round) + std::string(200, 'x'));
  }
  return entries;
}

// "" when the store holds batch `round` whole, else what differs.
std::string HoldsWhole(const KeyValueStore& store, int round) {
  for (const auto& [key, value] : Batch(round)) {
    if (!SameValue(store.Get(key), value)) return key + " is not from round " + std::to_string(round);
  }
  return "";
}

// SQLite itself refuses the chosen row, as a full disk or a damaged page would, halfway through
// the batch or at its last row.
TEST(SqliteStoreWrites, ABatchThatFailsAtAnyRowLeavesTheStoreAsItWas) {
  TempFolder folder;
  const fs::path path = folder.path() / "prefs.db";
  { ASSERT_TRUE(SqliteStore::Open(path)->SetAll(Batch(0))); }
  const int rows = static_cast<int>(Batch(1).size());
  for (int failing = 1; failing <= rows; ++failing) {
    const std::string key = Batch(1)[static_cast<std::size_t>(failing - 1)].first;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string trigger = "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = '" + key +
                                "' BEGIN SELECT RAISE(ABORT, 'refused for the test'); END";
    ASSERT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    LogCapture log;
    const WriteResult result = store->SetAll(Batch(1));
    EXPECT_FALSE(result) << "row " << failing;
    EXPECT_EQ(result.reason, "refused for the test");
    EXPECT_EQ(log.Count("\n"), 1) << log.text();
    EXPECT_TRUE(log.Contains("store: could not save \"Coins\", \"Bike2Lock\", \"note0\"")) << log.text();
    EXPECT_EQ(HoldsWhole(*store, 0), "") << "after a failure at row " << failing;
    // The failed transaction is gone: the next write goes through on its own.
    ASSERT_TRUE(store->Set("Once", failing));
    store.reset();
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(HoldsWhole(*SqliteStore::Open(path), 0), "");
    EXPECT_TRUE(SameValue(SqliteStore::Open(path)->Get("Once"), failing));
  }
}

// Another copy of the game holding the write lock: the write fails with its reason after the
// busy wait, and the store holds what it held.
TEST(SqliteStoreWrites, ALockedStoreRefusesTheWriteAndSaysWhy) {
  TempFolder folder;
  const fs::path path = folder.path() / "prefs.db";
  auto store = SqliteStore::Open(path);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->Set("Coins", 700));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    for (const std::vector<StoredEntry>& write : {std::vector<StoredEntry>{{"Coins", 200}},
                                                  std::vector<StoredEntry>{{"Coins", 200}, {"Bike2Lock", 1}}}) {
      const WriteResult result = store->SetAll(write);
      EXPECT_FALSE(result);
      EXPECT_EQ(result.reason, "database is locked");
    }
    EXPECT_EQ(log.Count("(database is locked)"), 2) << log.text();
  }
  EXPECT_TRUE(SameValue(store->Get("Coins"), 700));
  EXPECT_EQ(store->Get("Bike2Lock"), std::nullopt);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->SetAll({{"Coins", 200}, {"Bike2Lock", 1}}));
  EXPECT_TRUE(SameValue(store->Get("Bike2Lock"), 1));
}

// --- a kill at the commit ---------------------------------------------------------------------
// The default file system of SQLite, with every write to a WAL file counted and the process
// killed right after the chosen one: the pages of a transaction and then its commit frame are
// written one by one, so every kill but the last falls before the commit, and the last on it.
sqlite3_vfs g_killingVfs;
sqlite3_io_methods g_killingWal;
const sqlite3_io_methods* g_realWal = nullptr;
int g_walWrites = 0;
int g_killAtWrite = 0;  // 0: never

int KillingWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  const int code = g_realWal->xWrite(file, data, amount, offset);
  if (++g_walWrites == g_killAtWrite) kill(getpid(), SIGKILL);
  return code;
}

int KillingOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  const int code = real->xOpen(real, name, file, flags, outFlags);
  // The real file's own methods work on the same structure: only its write is swapped.
  if (code == SQLITE_OK && (flags & SQLITE_OPEN_WAL) && file->pMethods) {
    g_realWal = file->pMethods;
    g_killingWal = *file->pMethods;
    g_killingWal.xWrite = KillingWrite;
    file->pMethods = &g_killingWal;
  }
  return code;
}

void InstallKillingVfs() {
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  g_killingVfs = *real;
  g_killingVfs.zName = "killing";
  g_killingVfs.pAppData = real;
  g_killingVfs.xOpen = KillingOpen;
  sqlite3_vfs_register(&g_killingVfs, 1);
}

TEST(SqliteStoreWrites, AKillAtAnyWriteOfTheCommitKeepsTheBatchWholeOrAbsent) {
  TempFolder folder;
  const fs::path path = folder.path() / "prefs.db";
  int killedBefore = 0, killedAfter = 0;
  for (int killAt = 1;; ++killAt) {
    ASSERT_LT(killAt, 200) << "the batch never completed";
    fs::remove(path);
    { ASSERT_TRUE(SqliteStore::Open(path)->SetAll(Batch(0))); }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      InstallKillingVfs();
      auto store = SqliteStore::Open(path);
      if (!store) _exit(1);
      g_walWrites = 0;
      g_killAtWrite = killAt;
      _exit(store->SetAll(Batch(1)) ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(HoldsWhole(*store, 1), "");
      break;
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const bool old = HoldsWhole(*store, 0).empty();
    EXPECT_TRUE(old || HoldsWhole(*store, 1).empty()) << "killed at WAL write " << killAt << ": "
                                                      << HoldsWhole(*store, 0) << "; " << HoldsWhole(*store, 1);
    ++(old ? killedBefore : killedAfter);
  }
  EXPECT_GT(killedBefore, 2) << "the batch spans several pages, each written before the commit";
  EXPECT_EQ(killedAfter, 1) << "the kill right after the commit frame keeps the batch";
}

}  // namespace
}  // namespace engine
