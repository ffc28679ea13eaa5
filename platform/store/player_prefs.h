#pragma once
// The process-wide saved-progress facade the game calls, over one KeyValueStore backend.
#include <functional>
#include <memory>
#include <string>

#include "platform/store/key_value_store.h"

namespace engine {

class PlayerPrefs {
 public:
  // A value of another type under the key reads as absent: the default is returned.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);

  // Durable once they return (see KeyValueStore::Set).
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  // Replaces the backend (a MemoryStore until the app opens the real one; null means a new
  // MemoryStore). The old backend is destroyed here.
  static void Use(std::unique_ptr<KeyValueStore> backend);
  // The current backend; the reference lives until the next Use, so do not keep it.
  static KeyValueStore& Backend();

  // Called after every write, successful or not; the app traces writes through it.
  using WriteListener = std::function<void(const std::string& key, const StoredValue& value)>;
  // An empty listener removes it.
  static void SetWriteListener(WriteListener listener);
};

}  // namespace engine
