// Who may read and write the saves: a store the player cannot write is read and left alone, and
// the files and folders the store makes are the player's only.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "platform/engine/log.h"
#include "platform/store/sqlite_store.h"
#include "tests/platform/store/store_testing.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_store::ReadBytes;
using testing_store::SameValue;
using testing_store::TempFolder;

constexpr uid_t kNobody = 65534;

// Runs body in a child process as an ordinary user (root reads and writes whatever the modes
// say), and returns what body reported: "" when all was well.
std::string AsOrdinaryUser(const std::function<std::string()>& body) {
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(report[0]);
    std::string said;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      said = "could not become an ordinary user";
    } else {
      said = body();
    }
    const ssize_t ignored = write(report[1], said.data(), said.size());
    (void)ignored;
    _exit(0);
  }
  close(report[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) said += " (the child did not end normally)";
  return said;
}

fs::perms Mode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

// A store with progress in it, left as the game leaves it: WAL mode, closed (so without side
// files) unless the writer was killed, when its WAL still holds the last writes.
enum class Left { Closed, WithItsWal };

void WriteProgress(const fs::path& path, Left left) {
  auto store = SqliteStore::Open(path);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetAll({{"Coins", 700}, {"NormalDesert1", 1}}));
  if (left == Left::WithItsWal) {
    const fs::path copy = path.string() + ".copy";
    fs::copy_file(path, copy);  // copied while open, so the WAL still holds the writes
    fs::copy_file(path.string() + "-wal", copy.string() + "-wal");
    fs::copy_file(path.string() + "-shm", copy.string() + "-shm");
    store.reset();
    for (const char* side : {"", "-wal", "-shm"}) fs::rename(copy.string() + side, path.string() + side);
  }
}

struct Lock {
  const char* name;
  Left left;
  fs::perms file, folder;
};

void PrintTo(const Lock& lock, std::ostream* out) { *out << lock.name; }

class ReadOnlyStore : public testing::TestWithParam<Lock> {};

TEST_P(ReadOnlyStore, IsReadAndLeftUntouchedWhileTheRunsWritesStayInMemory) {
  const Lock lock = GetParam();
  TempFolder folder;
  const fs::path path = folder.path() / "save" / "prefs.db";
  WriteProgress(path, lock.left);
  std::map<std::string, std::string> before;
  for (const auto& entry : fs::directory_iterator(path.parent_path())) before[entry.path().string()] = ReadBytes(entry.path());
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  for (const auto& [file, bytes] : before) fs::permissions(file, lock.file);
  fs::permissions(path.parent_path(), lock.folder);

  const std::string failures = AsOrdinaryUser([&path] {
    std::ostringstream failed;
    LogCapture log;
    auto store = SqliteStore::Open(path);
    if (!store) return "no store; log: " + log.text();
    if (store->saves()) failed << "it says it saves; ";
    if (!SameValue(store->Get("Coins"), 700) || !SameValue(store->Get("NormalDesert1"), 1)) failed << "progress lost; ";
    if (!store->SetAll({{"Coins", 200}, {"Bike2Lock", 1}})) failed << "a write failed; ";
    if (!SameValue(store->Get("Coins"), 200) || store->All().size() != 3) failed << "the run's writes are not kept; ";
    if (log.Count("\n") != 1 || !log.Contains("store: " + path.string() + " cannot be written (") ||
        !log.Contains("): progress made in this run will not be saved")) {
      failed << "log: " << log.text();
    }
    return failed.str();
  });
  EXPECT_EQ(failures, "");
  fs::permissions(path.parent_path(), fs::perms::owner_all);
  // The -shm file is no data: it is SQLite's index of the WAL, which any reader may rebuild.
  for (const auto& [file, bytes] : before) {
    EXPECT_TRUE(file.ends_with("-shm") || ReadBytes(file) == bytes) << file << " changed";
  }
  for (const auto& entry : fs::directory_iterator(path.parent_path())) {
    EXPECT_TRUE(before.count(entry.path().string())) << entry.path() << " appeared";
  }
  // The progress is all there for a run that may write again.
  auto store = SqliteStore::Open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->saves());
  EXPECT_TRUE(SameValue(store->Get("Coins"), 700));
  EXPECT_EQ(store->Get("Bike2Lock"), std::nullopt);
}

constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kWritable = kReadable | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
constexpr fs::perms kOpenFolder = fs::perms::all;
constexpr fs::perms kClosedFolder = fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec;

const Lock kLocks[] = {
    {"ReadOnlyFile", Left::Closed, kReadable, kOpenFolder},
    {"ReadOnlyFileWithItsWal", Left::WithItsWal, kReadable, kOpenFolder},
    {"ReadOnlyFolder", Left::Closed, kWritable, kClosedFolder},
    {"ReadOnlyFolderWithTheWal", Left::WithItsWal, kWritable, kClosedFolder},
    {"BothReadOnly", Left::Closed, kReadable, kClosedFolder},
};

INSTANTIATE_TEST_SUITE_P(Locks, ReadOnlyStore, testing::ValuesIn(kLocks),
                         [](const testing::TestParamInfo<Lock>& info) { return std::string(info.param.name); });

// A read-only file that is not a store is moved aside all the same (its folder allows it).
TEST(ReadOnlyStoreDamaged, IsMovedAside) {
  TempFolder folder;
  const fs::path path = folder.path() / "prefs.db";
  testing_store::WriteBytes(path, std::string(5000, 'x'));
  fs::permissions(path, kReadable);
  fs::permissions(folder.path(), kOpenFolder);
  const std::string failures = AsOrdinaryUser([&path] {
    LogCapture log;
    auto store = SqliteStore::Open(path);
    if (!store || !store->saves()) return "no writable store; log: " + log.text();
    return log.Contains("moved unreadable") ? std::string() : "log: " + log.text();
  });
  EXPECT_EQ(failures, "");
}

TEST(SqliteStoreAccess, TheStoreItsSideFilesAndTheFoldersItMakesAreThePlayersOnly) {
  TempFolder folder;
  const fs::path path = folder.path() / "share" / "ninerider" / "prefs.db";
  const mode_t mask = umask(0);  // the widest the process could allow
  auto store = SqliteStore::Open(path);
  umask(mask);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->Set("Coins", 1));
  for (const fs::path& made : {folder.path() / "share", path.parent_path()}) {
    EXPECT_EQ(Mode(made), fs::perms::owner_all) << made;
  }
  for (const char* file : {"", "-wal", "-shm"}) {
    EXPECT_EQ(Mode(path.string() + file), fs::perms::owner_read | fs::perms::owner_write) << file;
  }
  store.reset();

  // An older save that others could read is the player's alone once opened.
  fs::permissions(path, kWritable);
  store = SqliteStore::Open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(Mode(path), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(SameValue(store->Get("Coins"), 1));
}

}  // namespace
}  // namespace engine
