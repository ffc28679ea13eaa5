#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>

#include "platform/engine/log.h"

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

SqliteStore::SqliteStore(sqlite3* db) : db_(db) {}

SqliteStore::~SqliteStore() {
  sqlite3_finalize(get_);
  sqlite3_finalize(set_);
  sqlite3_finalize(all_);
  sqlite3_close(db_);
}

int SqliteStore::Prepare(std::string& error) {
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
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
    if (int code = Execute(db_, kSchema, error); code != SQLITE_OK) return code;
  }
  if (int code = PrepareStatement(db_, kGet, get_, error); code != SQLITE_OK) return code;
  if (int code = PrepareStatement(db_, kSet, set_, error); code != SQLITE_OK) return code;
  if (int code = PrepareStatement(db_, kAll, all_, error); code != SQLITE_OK) return code;
  if (int code = QueryPragma(db_, "PRAGMA journal_mode=WAL", answer, error); code != SQLITE_OK) return code;
  if (answer != "wal") {
    error = "journal mode stays " + answer;
    return SQLITE_CANTOPEN;
  }
  // NORMAL in WAL mode: a commit is in the WAL file when Set returns, which survives the
  // process dying; only a power cut can lose the last writes.
  if (int code = Execute(db_, "PRAGMA synchronous=NORMAL", error); code != SQLITE_OK) return code;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return SQLITE_OK;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path) {
  std::error_code folderError;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), folderError);

  auto attempt = [&path](int& code, std::string& error) -> std::unique_ptr<SqliteStore> {
    sqlite3* db = nullptr;
    code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The connection must be closed even when opening failed; the store's destructor does it.
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    if (code != SQLITE_OK) {
      error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
      return nullptr;
    }
    code = store->Prepare(error);
    if (code != SQLITE_OK) return nullptr;
    return store;
  };

  int code = SQLITE_OK;
  std::string error;
  if (std::optional<std::string> why = NotADatabase(path)) {
    error = *why;
  } else if (auto store = attempt(code, error)) {
    return store;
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
  if (auto store = attempt(code, error)) return store;
  Log("store: cannot open a new store at " + path.string() + " (" + OneLine(error) + ")");
  return nullptr;
}

std::optional<StoredValue> SqliteStore::Get(const std::string& key) const {
  StatementUse use(get_);
  if (!BindText(get_, 1, key)) return std::nullopt;
  int code = sqlite3_step(get_);
  if (code == SQLITE_ROW) return ReadValue(get_, 0, 1);
  if (code != SQLITE_DONE) Log(OneLine("store: could not read \"" + key + "\" (" + sqlite3_errmsg(db_) + ")"));
  return std::nullopt;
}

bool SqliteStore::Set(const std::string& key, const StoredValue& value) {
  StatementUse use(set_);
  if (BindText(set_, 1, key) && BindValue(set_, 2, 3, value) && sqlite3_step(set_) == SQLITE_DONE) return true;
  Log(OneLine("store: could not save \"" + key + "\" (" + sqlite3_errmsg(db_) + ")"));
  return false;
}

std::vector<std::pair<std::string, StoredValue>> SqliteStore::All() const {
  StatementUse use(all_);
  std::vector<std::pair<std::string, StoredValue>> entries;
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(all_)) == SQLITE_ROW) {
    if (auto value = ReadValue(all_, 1, 2)) entries.emplace_back(ColumnText(all_, 0), std::move(*value));
  }
  if (code != SQLITE_DONE) Log(std::string("store: could not list the store (") + sqlite3_errmsg(db_) + ")");
  return entries;
}

}  // namespace engine
