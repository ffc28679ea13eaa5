#pragma once
// The real store: one SQLite file (WAL, one transaction per write), the player's own (0600).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens or creates the store at path (creating its missing folders, 0700). A file that cannot
  // be read as a store (not a database, or one that fails its integrity check) is moved aside as
  // "<name>.corrupt-<UTC timestamp>", one log line says so, and a new empty store takes its place.
  // A store that can be read but not written (a read-only file, or a folder that cannot take
  // the WAL) is read and left untouched: this run's writes are kept in memory, and one log line
  // says that they will not be saved. Null only if nothing of that works, or if another process
  // keeps the file locked (a healthy store in use is never moved).
  // Rows this store did not write read as absent; opening logs one line for each.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::optional<StoredValue> Get(const std::string& key) const override;
  WriteResult SetAll(const std::vector<StoredEntry>& entries) override;
  std::vector<StoredEntry> All() const override;

  // Whether writes reach the file (false: they stay in memory for this run).
  bool saves() const { return unsaved_ == nullptr; }

 private:
  enum class Access { ReadWrite, ReadOnly };
  SqliteStore(sqlite3* db, Access access);
  // Opens name (a path, or a "file:" address) with the sqlite3_open_v2 flags and prepares it;
  // null with the SQLite result code and message on failure.
  static std::unique_ptr<SqliteStore> Attempt(const std::string& name, int flags, Access access, int& code,
                                              std::string& error);
  // The store at path opened for reading only, its writes kept in memory.
  static std::unique_ptr<SqliteStore> OpenReadOnly(const std::filesystem::path& path, int& code, std::string& error);
  // Checks the file, sets the connection up and prepares the statements. Returns the SQLite
  // result code (SQLITE_OK, or the first failure's, with its message in error).
  int Prepare(std::string& error);
  bool Upsert(const StoredEntry& entry);
  void ReportUnreadableRows() const;

  sqlite3* db_;
  // Prepared once: every call only binds, steps and resets. A read-only store has only get_
  // and all_, and neither when its file holds no table yet.
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  // This run's writes to a store that cannot be written; null when writes reach the file.
  std::unique_ptr<MemoryStore> unsaved_;
};

}  // namespace engine
