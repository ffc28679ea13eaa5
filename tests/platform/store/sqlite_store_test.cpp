// What only the SQLite backend has to get right: surviving a killed process and damaged files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

#include "platform/engine/log.h"
#include "platform/store/sqlite_store.h"
#include "tests/platform/store/store_testing.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing_store::ReadBytes;
using testing_store::SameValue;
using testing_store::TempFolder;
using testing_store::WriteBytes;

// The bytes depend only on the size, so a test can call this again to check what was moved aside.
// They start 7, 138, 18 (269 % 251), which is not how an SQLite file begins.
std::string Garbage(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
  return bytes;
}

std::string KeyFor(int i) { return "key" + std::to_string(i); }

// Cycles through the three types: 3 gives the int 3, 4 gives 4.25f, 5 gives "value 5" and 80 x's.
// Being a pure function of i, it lets a reader work out what a writer, even a killed one, had
// stored.
StoredValue ValueFor(int i) {
  switch (i % 3) {
    case 0:
      return i;
    case 1:
      return static_cast<float>(i) + 0.25f;
    default:
      return "value " + std::to_string(i) + std::string(80, 'x');
  }
}

// A real store of several pages, closed (so its WAL is checkpointed into the main file).
void WriteRealStore(const fs::path& path) {
  auto store = SqliteStore::Open(path);
  ASSERT_NE(store, nullptr);
  // A third of the values carry the 80-character padding, which is what makes the file large
  // enough to damage past its first page.
  for (int i = 0; i < 600; ++i) ASSERT_TRUE(store->Set(KeyFor(i), ValueFor(i)));
}

// Begin and end come from two calls, so text() has to return a reference to one string, not a
// copy.
int LineCount(const LogCapture& log) { return static_cast<int>(std::count(log.text().begin(), log.text().end(), '\n')); }

TEST(SqliteStore, CreatesItsFolderAndKeepsValuesAcrossOpens) {
  TempFolder folder;
  fs::path path = folder.path() / "save" / "deep" / "prefs.db";
  // Capturing covers both opens: neither creating missing folders nor finding an existing store
  // may log anything.
  LogCapture log;
  {
    // The block closes this store, so the value read below comes from the file.
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->Set("coins", 250));
  }
  auto store = SqliteStore::Open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(SameValue(store->Get("coins"), 250));
  EXPECT_EQ(log.text(), "");
}

TEST(SqliteStore, RowsItDidNotWriteReadAsAbsent) {
  TempFolder folder;
  fs::path path = folder.path() / "prefs.db";
  { ASSERT_NE(SqliteStore::Open(path), nullptr); }
  // The open and close above created the prefs table. A plain SQLite connection can now insert
  // rows that the store's own Set would not write.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Each row but the last pairs a kind with a value that does not fit it. 4294967296 is 2^32, too
  // large for a 32-bit int. The row named good shows that bad neighbours do not hide a valid one.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES ('big', 'int', 4294967296), ('neg float', 'float', -1),"
                         " ('odd kind', 'bool', 1), ('text int', 'int', 'seven'), ('blob', 'string', x'00ff'),"
                         " ('real int', 'int', 2.5), ('good', 'int', 5)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  LogCapture log;
  auto store = SqliteStore::Open(path);
  ASSERT_NE(store, nullptr);
  for (const char* key : {"big", "neg float", "odd kind", "text int", "blob", "real int"}) {
    EXPECT_EQ(store->Get(key), std::nullopt) << key;
  }
  // Not silently: opening names each, once.
  const char* lines[] = {
      "store: the saved \"big\" holds an integer beyond 32 bits, which is not a valid int: it reads as absent\n",
      "store: the saved \"blob\" holds bytes, which is not a valid string",
      "store: the saved \"neg float\" holds an integer, which is not a valid float",
      "store: the saved \"odd kind\" holds an integer, which is not a valid bool",
      "store: the saved \"real int\" holds a real, which is not a valid int",
      "store: the saved \"text int\" holds text, which is not a valid int",
  };
  for (const char* line : lines) EXPECT_TRUE(log.Contains(line)) << line << "\nin\n" << log.text();
  // Six bad rows, six lines: good is not mentioned, and the Get calls above added nothing to what
  // opening had logged.
  EXPECT_EQ(LineCount(log), 6);
  std::vector<std::pair<std::string, StoredValue>> onlyGood = {{"good", 5}};
  EXPECT_EQ(store->All(), onlyGood);
}

// A write reported done must be on disk even if the process dies the next instant.
TEST(SqliteStore, ReportedWritesSurviveKill9) {
  TempFolder folder;
  fs::path path = folder.path() / "prefs.db";
  // Far more writes than the parent waits for, so that the child is normally still writing when
  // the kill arrives.
  constexpr int kWrites = 20000;
  constexpr int kKillAfter = 400;
  int reports[2];
  ASSERT_EQ(pipe(reports), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(reports[0]);
    auto store = SqliteStore::Open(path);
    // The child leaves through _exit, which skips destructors, so it does not run the cleanup of
    // the folder object it shares with the parent. The codes 1 to 3 tell which step failed.
    if (!store) _exit(1);
    for (int i = 0; i < kWrites; ++i) {
      if (!store->Set(KeyFor(i), ValueFor(i))) _exit(2);
      // The index is sent only after Set returned success, so each number the parent reads stands
      // for a write the store reported as done.
      if (write(reports[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    // Keeps the store open until the signal, so it is never closed in the normal way.
    for (;;) pause();
  }
  // With the parent's copy of the write end open, read would block forever if the child died
  // early, instead of reporting end of file.
  close(reports[1]);
  int lastReported = -1;
  // Stops once index 399 has arrived, which makes 400 reports. End of file or a short read ends
  // the loop sooner, and the checks below then fail.
  for (int received; lastReported + 1 < kKillAfter;) {
    if (read(reports[0], &received, sizeof received) != static_cast<ssize_t>(sizeof received)) break;
    lastReported = received;
  }
  kill(child, SIGKILL);
  int status = 0;
  // Waiting makes sure the child is gone, and its file locks with it, before the store is opened
  // again.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(reports[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
  ASSERT_EQ(lastReported, kKillAfter - 1);

  LogCapture log;
  auto store = SqliteStore::Open(path);
  ASSERT_NE(store, nullptr);
  // Checks only the reported writes. The child may have got further before it died, and the test
  // makes no claim about those.
  for (int i = 0; i <= lastReported; ++i) ASSERT_TRUE(SameValue(store->Get(KeyFor(i)), ValueFor(i))) << KeyFor(i);
  // A WAL left by a killed process is ordinary recovery, not damage, so opening must stay silent.
  EXPECT_EQ(log.text(), "");
}

// Every file under root with its bytes ("/" marks a folder), by path relative to root.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string relative = fs::relative(entry.path(), root).string();
    files[relative] = entry.is_directory() ? "/" : ReadBytes(entry.path());
  }
  return files;
}

std::vector<std::string> MovedAside(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("prefs.db.corrupt-")) names.push_back(name);
  }
  // The side files' names are the main file's name plus a suffix, and a prefix sorts before longer
  // strings, so the main file comes first.
  std::sort(names.begin(), names.end());
  return names;
}

// One way to spoil a store. make gets the path where the store will be opened and must leave
// something there. The name becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct Damage {
  const char* name;
  std::function<void(const fs::path& path)> make;
};

// GoogleTest finds this by argument type and uses it to print the parameter in failure messages.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedStore : public testing::TestWithParam<Damage> {
 protected:
  TempFolder folder_;
  fs::path path_ = folder_.path() / "prefs.db";
};

TEST_P(DamagedStore, IsMovedAsideWholeAndReplacedByAnEmptyStore) {
  GetParam().make(path_);
  // Taken before opening, as the record of the bytes that must survive the move.
  std::map<std::string, std::string> before = Snapshot(folder_.path());
  ASSERT_FALSE(before.empty());

  std::string moved;
  {
    LogCapture log;
    auto store = SqliteStore::Open(path_);
    ASSERT_NE(store, nullptr);
    std::vector<std::string> aside = MovedAside(folder_.path());
    ASSERT_FALSE(aside.empty());
    moved = aside.front();  // the main file sorts before its side files
    // One line covers the whole move, however many side files went along.
    EXPECT_EQ(LineCount(log), 1) << log.text();
    EXPECT_TRUE(log.Contains(path_.string())) << log.text();
    EXPECT_TRUE(log.Contains((folder_.path() / moved).string())) << log.text();

    EXPECT_TRUE(store->All().empty());
    ASSERT_TRUE(store->Set("fresh", 1));
    EXPECT_TRUE(SameValue(store->Get("fresh"), 1));
  }
  std::map<std::string, std::string> after = Snapshot(folder_.path());
  for (const auto& [name, bytes] : before) {
    // Swaps the leading "prefs.db" for the new name: "prefs.db-wal" becomes moved + "-wal", and
    // "prefs.db/inside.txt" becomes moved + "/inside.txt". This needs every path in before to
    // start with "prefs.db", so a damage must not leave unrelated files in the folder.
    std::string movedName = moved + name.substr(std::string("prefs.db").size());
    ASSERT_TRUE(after.count(movedName)) << name << " was not moved to " << movedName;
    EXPECT_TRUE(after[movedName] == bytes) << movedName << " does not hold the original bytes";
  }

  // The replacement must be an ordinary store: a second start finds its value, logs nothing and
  // moves nothing more.
  std::vector<std::string> asideAfterFirstStart = MovedAside(folder_.path());
  LogCapture secondStart;
  auto store = SqliteStore::Open(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(SameValue(store->Get("fresh"), 1));
  EXPECT_EQ(secondStart.text(), "");
  EXPECT_EQ(MovedAside(folder_.path()), asideAfterFirstStart);
}

const Damage kDamages[] = {
    {"GarbageBytes", [](const fs::path& path) { WriteBytes(path, Garbage(10000)); }},
    {"GarbageWithSideFiles",
     [](const fs::path& path) {
       WriteBytes(path, Garbage(8192));
       // Side files have to move with the main file. SQLite finds them by name, so any left behind
       // would sit next to the new store as if they were its own.
       WriteBytes(fs::path(path.string() + "-wal"), Garbage(5000));
       WriteBytes(fs::path(path.string() + "-shm"), Garbage(32768));
     }},
    {"TruncatedStore",
     [](const fs::path& path) {
       WriteRealStore(path);
       // The first half still begins like a proper database, so the damage does not show in the
       // first bytes.
       fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"OverwrittenInTheMiddle",
     [](const fs::path& path) {
       WriteRealStore(path);
       std::string bytes = ReadBytes(path);
       // Makes sure the overwrite fits: half of more than 20000 leaves at least 10000 bytes, so
       // replacing 8192 keeps the file's size and its beginning intact.
       ASSERT_GT(bytes.size(), 20000u);
       bytes.replace(bytes.size() / 2, 8192, Garbage(8192));
       WriteBytes(path, bytes);
     }},
    {"BadHeaderWithItsWal",  // SQLite opens this one, WAL and all: it must leave the WAL be
     [](const fs::path& path) {
       fs::path source = path.string() + ".source";
       {
         auto store = SqliteStore::Open(source);
         ASSERT_NE(store, nullptr);
         ASSERT_TRUE(store->Set("kept in the wal", 1));
         fs::copy_file(source, path);  // copied while open, so the WAL still holds the write
         fs::copy_file(source.string() + "-wal", path.string() + "-wal");
       }
       // The source has to go before the test's snapshot, which would otherwise expect it to be
       // moved aside as well.
       fs::remove(source);
       std::string bytes = ReadBytes(path);
       bytes[16] = 0;  // page size 3: no such page size
       bytes[17] = 3;
       WriteBytes(path, bytes);
     }},
    {"SomeOtherDatabase",
     [](const fs::path& path) {
       sqlite3* db = nullptr;
       ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
       // A valid database whose table has the right name but other columns: the name alone must
       // not make it pass for a store.
       sqlite3_exec(db, "CREATE TABLE prefs (name, score); INSERT INTO prefs VALUES ('x', 1)", nullptr, nullptr,
                    nullptr);
       sqlite3_close(db);
     }},
    {"FolderInTheWay",
     [](const fs::path& path) {
       // A folder is moved whole, with the file inside it, just as a damaged file is.
       fs::create_directory(path);
       WriteBytes(path / "inside.txt", "keep me");
     }},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStore, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Builds the time part of a moved-aside name, so that the test can occupy such names in advance.
// Time 0 gives 19700101T000000Z.
std::string UtcStamp(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// An earlier moved-aside file is evidence too: a later one never replaces it.
TEST(SqliteStore, MovingAsideNeverOverwritesAnEarlierMovedFile) {
  TempFolder folder;
  fs::path path = folder.path() / "prefs.db";
  std::time_t now = std::time(nullptr);
  // Taken names for every second the open below could run in.
  for (std::time_t when = now - 1; when <= now + 30; ++when) {
    WriteBytes(fs::path(path.string() + ".corrupt-" + UtcStamp(when)), "earlier");
  }
  WriteBytes(path, Garbage(4096));
  LogCapture log;
  auto store = SqliteStore::Open(path);
  ASSERT_NE(store, nullptr);

  int earlier = 0;
  int numbered = 0;
  for (const std::string& name : MovedAside(folder.path())) {
    std::string bytes = ReadBytes(folder.path() / name);
    // Content tells the two kinds apart: the files planted above hold "earlier", the newly moved
    // one holds the garbage.
    if (bytes == "earlier") {
      ++earlier;
    } else {
      // When the stamped name is taken, the move adds a number instead of replacing the file, here
      // -1 after the Z.
      EXPECT_TRUE(name.ends_with("Z-1")) << name;
      EXPECT_TRUE(bytes == Garbage(4096)) << name;
      ++numbered;
    }
  }
  EXPECT_EQ(earlier, 32);
  EXPECT_EQ(numbered, 1);
  EXPECT_EQ(LineCount(log), 1) << log.text();
}

TEST(SqliteStore, AFolderItCannotCreateGivesNoStoreAndOneLine) {
  TempFolder folder;
  WriteBytes(folder.path() / "file", "not a folder");
  LogCapture log;
  // A path component is a regular file, so the folder cannot be made. Open then returns null and
  // leaves that file alone, unlike something in the way at the store's own path, which is moved
  // aside.
  EXPECT_EQ(SqliteStore::Open(folder.path() / "file" / "prefs.db"), nullptr);
  EXPECT_EQ(LineCount(log), 1) << log.text();
  EXPECT_EQ(Snapshot(folder.path()).size(), 1u);  // nothing was moved
}

}  // namespace
}  // namespace engine
