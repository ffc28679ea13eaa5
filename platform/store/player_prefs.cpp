/*
 * Routes typed reads and writes to a single process-wide backend. The getters share GetAs, which
 * falls back to the default, and the setters share Write, which also informs the listener. The
 * state is built on first use, so calls work before a backend has been chosen.
 */
#include "platform/store/player_prefs.h"

namespace engine {
namespace {

// Function-local so that nothing depends on the order statics of other files start in.
struct State {
  // Not null: it starts as a MemoryStore and Use replaces null with a new one, so the functions
  // here dereference it unchecked.
  std::unique_ptr<KeyValueStore> backend = std::make_unique<MemoryStore>();
  PlayerPrefs::WriteListener listener;
};

State& Current() {
  static State state;
  return state;
}

template <typename T>
T GetAs(const std::string& key, const T& defaultValue) {
  std::optional<StoredValue> stored = Current().backend->Get(key);
  if (!stored) return defaultValue;
  // The stored type must match exactly, with no conversion: after SetInt stores 3, GetFloat on
  // that key returns its default.
  if (const T* value = std::get_if<T>(&*stored)) return *value;
  return defaultValue;
}

void Write(const std::string& key, StoredValue value) {
  State& state = Current();
  state.backend->Set(key, value);
  // Runs after the backend call, so a listener reading the key back sees the stored value.
  if (state.listener) state.listener(key, value);
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return GetAs(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return GetAs(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return GetAs(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Current().backend->Get(key).has_value(); }

void PlayerPrefs::SetInt(const std::string& key, int value) { Write(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Write(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Write(key, value); }

void PlayerPrefs::Use(std::unique_ptr<KeyValueStore> backend) {
  Current().backend = backend ? std::move(backend) : std::make_unique<MemoryStore>();
}

KeyValueStore& PlayerPrefs::Backend() { return *Current().backend; }

void PlayerPrefs::SetWriteListener(WriteListener listener) { Current().listener = std::move(listener); }

}  // namespace engine
