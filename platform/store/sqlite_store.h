#pragma once
// The real store: one SQLite file (WAL, one transaction per write).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens or creates the store at path (creating its folder). A file that cannot be opened
  // or fails its integrity check is moved aside as "<name>.corrupt-<UTC timestamp>", one log
  // line says so, and a new empty store takes its place. Null only if even that fails, or
  // if another process keeps the file locked (a healthy store in use is never moved).
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::optional<StoredValue> Get(const std::string& key) const override;
  bool Set(const std::string& key, const StoredValue& value) override;
  std::vector<std::pair<std::string, StoredValue>> All() const override;

 private:
  explicit SqliteStore(sqlite3* db);
  // Checks the file, sets the connection up and prepares the statements. Returns the SQLite
  // result code (SQLITE_OK, or the first failure's, with its message in error).
  int Prepare(std::string& error);

  sqlite3* db_;
  // Prepared once: every call only binds, steps and resets.
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
};

}  // namespace engine
