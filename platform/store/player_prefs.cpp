/*
 * Serves typed reads and writes of saved values from one shared State. Getters pass through GetAs,
 * which turns a missing or differently typed value into the caller's default. Setters and SetAll
 * meet in Write, which hands the batch to the backend and then tells the listener how it went.
 */
#include "platform/store/player_prefs.h"

#include <set>

#include "platform/engine/log.h"

namespace engine {
namespace {

// Function-local so that nothing depends on the order statics of other files start in.
struct State {
  // Never null: Use replaces a null with a new MemoryStore, so the calls below dereference it
  // unchecked.
  std::unique_ptr<KeyValueStore> backend = std::make_unique<MemoryStore>();
  PlayerPrefs::WriteListener listener;
  std::set<std::string> mismatchesLogged;  // keys read as another type, logged once each
};

State& Current() {
  static State state;
  return state;
}

template <typename T>
constexpr const char* KindName() {
  if constexpr (std::is_same_v<T, int>) return "an integer";
  if constexpr (std::is_same_v<T, float>) return "a float";
  return "a string";
}

const char* KindName(const StoredValue& value) {
  return std::visit([](const auto& v) { return KindName<std::decay_t<decltype(v)>>(); }, value);
}

template <typename T>
T GetAs(const std::string& key, const T& defaultValue) {
  State& state = Current();
  std::optional<StoredValue> stored = state.backend->Get(key);
  if (!stored) return defaultValue;
  if (const T* value = std::get_if<T>(&*stored)) return *value;
  // insert reports true only for a key not yet in the set, so later mismatched reads of it stay
  // silent.
  if (state.mismatchesLogged.insert(key).second) {
    Log("prefs: \"" + key + "\" holds " + KindName(*stored) + ", not " + KindName<T>() + ": it reads as the default");
  }
  return defaultValue;
}

bool Write(const std::vector<StoredEntry>& entries) {
  State& state = Current();
  const WriteResult result = state.backend->SetAll(entries);
  if (state.listener) {
    // The result belongs to the whole batch: after a failed write of three entries, the listener
    // hears the same failure three times.
    for (const auto& [key, value] : entries) state.listener(key, value, result);
  }
  return result.saved;
}

}  // namespace

// The default's type picks T, and nothing is converted: a stored float 2.0 read here gives
// defaultValue, not 2.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return GetAs(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return GetAs(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return GetAs(key, defaultValue);
}
// True whatever the type, so a getter may still return its default.
bool PlayerPrefs::HasKey(const std::string& key) { return Current().backend->Get(key).has_value(); }

void PlayerPrefs::SetInt(const std::string& key, int value) { Write({{key, value}}); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Write({{key, value}}); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Write({{key, value}}); }
bool PlayerPrefs::SetAll(const std::vector<StoredEntry>& entries) { return Write(entries); }

void PlayerPrefs::Use(std::unique_ptr<KeyValueStore> backend) {
  State& state = Current();
  state.backend = backend ? std::move(backend) : std::make_unique<MemoryStore>();
  // The new backend may hold other types under the same keys, so their mismatches are logged
  // afresh.
  state.mismatchesLogged.clear();
}

KeyValueStore& PlayerPrefs::Backend() { return *Current().backend; }

void PlayerPrefs::SetWriteListener(WriteListener listener) { Current().listener = std::move(listener); }

}  // namespace engine
