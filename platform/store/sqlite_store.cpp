#include "platform/store/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <map>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/store/private_files.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Long enough to ride out another connection's checkpoint, short enough not to freeze a frame
// for long when a second copy of the game holds the file.
constexpr int kBusyTimeoutMs = 500;

// The value column has no declared type on purpose: any declared type would give it an
// affinity that rewrites what is stored (NUMERIC turns the text "12" into the integer 12).
// Floats are kept as their 32-bit pattern, so every float (NaN payloads, -0) comes back exact.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kGet = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kAll = "SELECT key, kind, value FROM prefs ORDER BY key";
// IMMEDIATE takes the write lock at the start, so a busy store fails the batch before any row.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

constexpr std::string_view kIntKind = "int";
constexpr std::string_view kFloatKind = "float";
constexpr std::string_view kStringKind = "string";

// Side files SQLite keeps next to a WAL database; they travel with it when it is moved.
constexpr const char* kSideFiles[] = {"-wal", "-shm"};

// Resets the statement when the call that used it returns, so no read stays open and no
// bound text outlives the caller's string.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
         SQLITE_OK;
}

bool BindValue(sqlite3_stmt* statement, int kindIndex, int valueIndex, const StoredValue& value) {
  if (const auto* i = std::get_if<int>(&value)) {
    return BindText(statement, kindIndex, kIntKind) && sqlite3_bind_int64(statement, valueIndex, *i) == SQLITE_OK;
  }
  if (const auto* f = std::get_if<float>(&value)) {
    return BindText(statement, kindIndex, kFloatKind) &&
           sqlite3_bind_int64(statement, valueIndex, std::bit_cast<std::uint32_t>(*f)) == SQLITE_OK;
  }
  return BindText(statement, kindIndex, kStringKind) &&
         BindText(statement, valueIndex, std::get<std::string>(value));
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  if (text == nullptr || size <= 0) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

// The row's value, or nullopt when the saved row is not one this store writes (an edited or
// damaged file): such rows read as absent rather than as a guess.
std::optional<StoredValue> ReadValue(sqlite3_stmt* statement, int kindColumn, int valueColumn) {
  std::string kind = ColumnText(statement, kindColumn);
  int type = sqlite3_column_type(statement, valueColumn);
  if (kind == kStringKind && type == SQLITE_TEXT) return ColumnText(statement, valueColumn);
  if (type != SQLITE_INTEGER) return std::nullopt;
  sqlite3_int64 number = sqlite3_column_int64(statement, valueColumn);
  if (kind == kIntKind && number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
  if (kind == kFloatKind && number >= 0 && number <= UINT32_MAX) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(number));
  }
  return std::nullopt;
}

// What an unreadable row holds, in words: "text", "a real", "an integer beyond 32 bits"...
std::string WhatItHolds(sqlite3_stmt* statement, int valueColumn) {
  switch (sqlite3_column_type(statement, valueColumn)) {
    case SQLITE_TEXT:
      return "text";
    case SQLITE_FLOAT:
      return "a real";
    case SQLITE_BLOB:
      return "bytes";
    case SQLITE_NULL:
      return "nothing";
    default: {
      sqlite3_int64 number = sqlite3_column_int64(statement, valueColumn);
      return number < INT_MIN || number > INT_MAX ? "an integer beyond 32 bits" : "an integer";
    }
  }
}

// Runs a pragma that answers with one text row; returns the SQLite result code.
int QueryPragma(sqlite3* db, const char* sql, std::string& answer, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      answer = ColumnText(statement, 0);
      code = SQLITE_OK;
    }
  }
  if (code != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return code;
}

int Execute(sqlite3* db, const char* sql, std::string& error) {
  int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) error = sqlite3_errmsg(db);
  return code;
}

// Runs a statement that returns no rows; true when it did.
bool Step(sqlite3_stmt* statement) {
  StatementUse use(statement);
  return sqlite3_step(statement) == SQLITE_DONE;
}

int PrepareStatement(sqlite3* db, const char* sql, sqlite3_stmt*& statement, std::string& error) {
  int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (code != SQLITE_OK) error = sqlite3_errmsg(db);
  return code;
}

// Failures that say nothing about the file itself: it must not be moved for them.
bool IsTransient(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

// Log lines stay single lines whatever SQLite's message or the key holds.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// "Coins", "Bike2Lock": the keys of a write, for its log line.
std::string KeyList(const std::vector<StoredEntry>& entries) {
  std::string keys;
  for (const auto& entry : entries) keys += (keys.empty() ? "\"" : ", \"") + entry.first + "\"";
  return keys;
}

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// Why the store at path cannot be written to (the file or its folder, where SQLite keeps the
// WAL beside it), or nullopt when it can. A file not there yet counts as writable.
std::optional<std::string> WhyNotWritable(const fs::path& path) {
  if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) {
    return "the file is read-only: " + std::error_code(errno, std::generic_category()).message();
  }
  if (access(FolderOf(path).c_str(), W_OK | X_OK) != 0) {
    return "its folder is read-only: " + std::error_code(errno, std::generic_category()).message();
  }
  return std::nullopt;
}

// A read-only "file:" address of path (its characters outside the unreserved ones escaped);
// immutable tells SQLite that nothing can change the file, so it needs no lock or side file.
std::string ReadOnlyUri(const fs::path& path, bool immutable) {
  std::string uri = "file:";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  for (unsigned char c : (error ? path : absolute).string()) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

// Why what is at path cannot be a store, judged without letting SQLite open it (SQLite would
// rebuild or delete side files next to it); nullopt when SQLite should try.
std::optional<std::string> NotADatabase(const fs::path& path) {
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) return std::nullopt;
  if (!fs::is_regular_file(status)) return "not a regular file";
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char header[sizeof kMagic] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;  // SQLite reports why
  std::size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  if (got == 0) return std::nullopt;  // an empty file is an empty database
  if (got < sizeof header || std::memcmp(header, kMagic, sizeof header) != 0) return "file is not a database";
  return std::nullopt;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  char text[32] = "00000000T000000Z";
  if (gmtime_r(&now, &utc) != nullptr) std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// A suffix none of the moved files would collide with: ".corrupt-<stamp>", then "-1", "-2"...
std::optional<std::string> FreeSuffix(const fs::path& path) {
  const std::string base = ".corrupt-" + UtcStamp();
  for (int counter = 0; counter < 1000; ++counter) {
    std::string suffix = counter == 0 ? base : base + "-" + std::to_string(counter);
    fs::path target = WithSuffix(path, suffix);
    bool taken = Exists(target);
    for (const char* side : kSideFiles) taken = taken || Exists(WithSuffix(target, side));
    if (!taken) return suffix;
  }
  return std::nullopt;
}

// Moves the file (and its side files, as "<moved name>-wal" so the pair still opens together)
// out of the way. True once moved; line gets what to log: what went where, or why not.
bool MoveAside(const fs::path& path, const std::string& why, std::string& line) {
  std::optional<std::string> suffix = FreeSuffix(path);
  if (!suffix) {
    line = "store: cannot open " + path.string() + " (" + why + ") and found no free name to move it to";
    return false;
  }
  fs::path target = WithSuffix(path, *suffix);
  std::error_code error;
  fs::rename(path, target, error);
  if (error) {
    line = "store: cannot open " + path.string() + " (" + why + ") nor move it aside (" + error.message() + ")";
    return false;
  }
  line = "store: moved unreadable " + path.string() + " (" + why + ") to " + target.string();
  std::string sides;
  for (const char* side : kSideFiles) {
    fs::path from = WithSuffix(path, side);
    if (!Exists(from)) continue;
    fs::rename(from, WithSuffix(target, side), error);
    if (error) {
      // Left behind, a stale WAL would be replayed into the new empty store.
      line += "; could not move its " + std::string(side) + " (" + error.message() + ")";
      return false;
    }
    sides += sides.empty() ? side : std::string(", ") + side;
  }
  if (!sides.empty()) line += " with its " + sides;
  line += "; starting an empty store";
  return true;
}

}  // namespace

SqliteStore::SqliteStore(sqlite3* db, Access access) : db_(db) {
  if (access == Access::ReadOnly) unsaved_ = std::make_unique<MemoryStore>();
}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* statement : {get_, set_, all_, begin_, commit_, rollback_}) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

int SqliteStore::Prepare(std::string& error) {
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  const bool readOnly = unsaved_ != nullptr;
  // SQLite falls back to reading a file it may not write; that store is opened read-only instead.
  if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file is read-only";
    return SQLITE_READONLY;
  }
  // Until the file has passed its checks, closing must neither checkpoint into it nor delete
  // its WAL: a damaged store is moved aside as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string answer;
  // quick_check reads every page: a damaged file is found here, not by a later write.
  if (int code = QueryPragma(db_, "PRAGMA quick_check", answer, error); code != SQLITE_OK) return code;
  if (answer != "ok") {
    error = "integrity check: " + answer;
    return SQLITE_CORRUPT;
  }
  // Nothing is written before the statements compile against what the file holds: a database
  // that is not a store (tables of its own) fails here untouched.
  if (int code = QueryPragma(db_, "SELECT count(*) FROM sqlite_schema", answer, error); code != SQLITE_OK) {
    return code;
  }
  if (answer == "0") {
    if (readOnly) return SQLITE_OK;  // an empty file: nothing to read
    if (int code = Execute(db_, kSchema, error); code != SQLITE_OK) return code;
  }
  if (int code = PrepareStatement(db_, kGet, get_, error); code != SQLITE_OK) return code;
  if (int code = PrepareStatement(db_, kAll, all_, error); code != SQLITE_OK) return code;
  if (readOnly) return SQLITE_OK;
  const std::pair<const char*, sqlite3_stmt**> writes[] = {
      {kSet, &set_}, {kBegin, &begin_}, {kCommit, &commit_}, {kRollback, &rollback_}};
  for (const auto& [sql, statement] : writes) {
    if (int code = PrepareStatement(db_, sql, *statement, error); code != SQLITE_OK) return code;
  }
  if (int code = QueryPragma(db_, "PRAGMA journal_mode=WAL", answer, error); code != SQLITE_OK) return code;
  if (answer != "wal") {
    error = "journal mode stays " + answer;
    return SQLITE_CANTOPEN;
  }
  // NORMAL in WAL mode: a commit is in the WAL file when SetAll returns, which survives the
  // process dying; only a power cut can lose the last writes.
  if (int code = Execute(db_, "PRAGMA synchronous=NORMAL", error); code != SQLITE_OK) return code;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return SQLITE_OK;
}

std::unique_ptr<SqliteStore> SqliteStore::Attempt(const std::string& name, int flags, Access access, int& code,
                                                  std::string& error) {
  sqlite3* db = nullptr;
  code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  // The connection must be closed even when opening failed; the store's destructor does it.
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, access));
  if (code != SQLITE_OK) {
    error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return nullptr;
  }
  code = store->Prepare(error);
  if (code != SQLITE_OK) return nullptr;
  return store;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path) {
  std::error_code folderError;
  if (path.has_parent_path()) CreatePrivateFolders(path.parent_path(), folderError);
  // SQLite gives the WAL and its index the mode of the store they belong to.
  CreatePrivateFile(path);

  auto readWrite = [&path](int& code, std::string& error) {
    return Attempt(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, Access::ReadWrite, code, error);
  };
  int code = SQLITE_OK;
  std::string error;
  if (std::optional<std::string> why = NotADatabase(path)) {
    error = *why;
  } else {
    std::optional<std::string> readOnlyBecause = WhyNotWritable(path);
    if (!readOnlyBecause) {
      if (auto store = readWrite(code, error)) {
        MakePrivate(path);
        for (const char* side : kSideFiles) MakePrivate(WithSuffix(path, side));
        store->ReportUnreadableRows();
        return store;
      }
      if ((code & 0xff) == SQLITE_READONLY) readOnlyBecause = OneLine(error);
    }
    if (readOnlyBecause) {
      if (auto store = OpenReadOnly(path, code, error)) {
        Log("store: " + path.string() + " cannot be written (" + *readOnlyBecause +
            "): progress made in this run will not be saved");
        store->ReportUnreadableRows();
        return store;
      }
    }
  }
  error = OneLine(error);
  if (IsTransient(code) || !Exists(path)) {
    std::string why = error;
    if (folderError) why += "; folder: " + folderError.message();
    Log("store: cannot open " + path.string() + " (" + why + ")");
    return nullptr;
  }
  std::string line;
  bool moved = MoveAside(path, error, line);
  Log(line);
  if (!moved) return nullptr;
  CreatePrivateFile(path);
  if (auto store = readWrite(code, error)) return store;
  Log("store: cannot open a new store at " + path.string() + " (" + OneLine(error) + ")");
  return nullptr;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenReadOnly(const fs::path& path, int& code, std::string& error) {
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  // Without a WAL the file holds everything: read it as it is, making no side files. With one,
  // SQLite reads the WAL too where it can, and the file alone where it cannot.
  const bool hasWal = Exists(WithSuffix(path, "-wal"));
  auto store = Attempt(ReadOnlyUri(path, !hasWal), flags, Access::ReadOnly, code, error);
  if (!store && hasWal && !IsTransient(code) && (code & 0xff) != SQLITE_CORRUPT) {
    store = Attempt(ReadOnlyUri(path, true), flags, Access::ReadOnly, code, error);
  }
  return store;
}

void SqliteStore::ReportUnreadableRows() const {
  if (all_ == nullptr) return;
  StatementUse use(all_);
  while (sqlite3_step(all_) == SQLITE_ROW) {
    if (ReadValue(all_, 1, 2)) continue;
    Log(OneLine("store: the saved \"" + ColumnText(all_, 0) + "\" holds " + WhatItHolds(all_, 2) +
                ", which is not a valid " + ColumnText(all_, 1) + ": it reads as absent"));
  }
}

std::optional<StoredValue> SqliteStore::Get(const std::string& key) const {
  if (unsaved_) {
    if (auto value = unsaved_->Get(key)) return value;
  }
  if (get_ == nullptr) return std::nullopt;
  StatementUse use(get_);
  if (!BindText(get_, 1, key)) return std::nullopt;
  int code = sqlite3_step(get_);
  if (code == SQLITE_ROW) return ReadValue(get_, 0, 1);
  if (code != SQLITE_DONE) Log(OneLine("store: could not read \"" + key + "\" (" + sqlite3_errmsg(db_) + ")"));
  return std::nullopt;
}

bool SqliteStore::Upsert(const StoredEntry& entry) {
  StatementUse use(set_);
  return BindText(set_, 1, entry.first) && BindValue(set_, 2, 3, entry.second) && sqlite3_step(set_) == SQLITE_DONE;
}

WriteResult SqliteStore::SetAll(const std::vector<StoredEntry>& entries) {
  if (unsaved_) return unsaved_->SetAll(entries);
  // One row commits by itself; several share one transaction.
  const bool together = entries.size() > 1;
  bool saved = !together || Step(begin_);
  for (auto entry = entries.begin(); saved && entry != entries.end(); ++entry) saved = Upsert(*entry);
  if (saved && together) saved = Step(commit_);
  if (saved) return WriteResult::Saved();
  std::string why = OneLine(sqlite3_errmsg(db_));
  // A failed COMMIT leaves its transaction open; nothing of it may stay.
  if (!sqlite3_get_autocommit(db_)) Step(rollback_);
  Log(OneLine("store: could not save " + KeyList(entries) + " (" + why + ")"));
  return WriteResult::Failed(why);
}

std::vector<StoredEntry> SqliteStore::All() const {
  std::map<std::string, StoredValue> entries;
  if (all_ != nullptr) {
    StatementUse use(all_);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(all_)) == SQLITE_ROW) {
      if (auto value = ReadValue(all_, 1, 2)) entries.emplace(ColumnText(all_, 0), std::move(*value));
    }
    if (code != SQLITE_DONE) Log(std::string("store: could not list the store (") + sqlite3_errmsg(db_) + ")");
  }
  if (unsaved_) {
    for (auto& [key, value] : unsaved_->All()) entries.insert_or_assign(key, std::move(value));
  }
  return {entries.begin(), entries.end()};
}

}  // namespace engine
