#pragma once
// The persistent key-value store seam: integers, floats and strings under text keys.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using StoredValue = std::variant<int, float, std::string>;
using StoredEntry = std::pair<std::string, StoredValue>;

// How a write went: saved, or why not (one line, fit for a log or a trace).
struct WriteResult {
  bool saved = true;
  std::string reason;  // empty when saved

  static WriteResult Saved() { return {}; }
  static WriteResult Failed(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return saved; }
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // The value under key, or nullopt when the key is absent.
  virtual std::optional<StoredValue> Get(const std::string& key) const = 0;
  // Stores every entry, each replacing any value of any type under its key (a key given twice
  // keeps the later value), in one transaction: all of them, or none when it fails. Durable once
  // it returns: a crash of the process right after loses nothing. On failure, one log line.
  virtual WriteResult SetAll(const std::vector<StoredEntry>& entries) = 0;
  // SetAll of one entry.
  WriteResult Set(const std::string& key, const StoredValue& value) { return SetAll({{key, value}}); }
  // Every key with its value, sorted by key.
  virtual std::vector<StoredEntry> All() const = 0;
};

// Holds everything in memory: for tests and for runs that must leave nothing behind.
class MemoryStore final : public KeyValueStore {
 public:
  std::optional<StoredValue> Get(const std::string& key) const override;
  WriteResult SetAll(const std::vector<StoredEntry>& entries) override;
  std::vector<StoredEntry> All() const override;

 private:
  std::vector<StoredEntry> values_;  // sorted by key
};

// Text form of a stored value, as `--dump-prefs` prints it.
std::string ToText(const StoredValue& value);

}  // namespace engine
