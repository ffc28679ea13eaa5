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

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // The value under key, or nullopt when the key is absent.
  virtual std::optional<StoredValue> Get(const std::string& key) const = 0;
  // Stores value under key, replacing any value of any type. Durable once it returns:
  // a crash of the process right after loses nothing. False (and one log line) on failure.
  virtual bool Set(const std::string& key, const StoredValue& value) = 0;
  // Every key with its value, sorted by key.
  virtual std::vector<std::pair<std::string, StoredValue>> All() const = 0;
};

// Holds everything in memory: for tests and for runs that must leave nothing behind.
class MemoryStore final : public KeyValueStore {
 public:
  std::optional<StoredValue> Get(const std::string& key) const override;
  bool Set(const std::string& key, const StoredValue& value) override;
  std::vector<std::pair<std::string, StoredValue>> All() const override;

 private:
  std::vector<std::pair<std::string, StoredValue>> values_;  // sorted by key
};

// Text form of a stored value, as `--dump-prefs` prints it.
std::string ToText(const StoredValue& value);

}  // namespace engine
