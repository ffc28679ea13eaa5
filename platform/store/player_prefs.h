#pragma once
// The process-wide saved-progress facade the game calls, over one KeyValueStore backend.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"

namespace engine {

class PlayerPrefs {
 public:
  // A value of another type under the key reads as absent: the default is returned, and the
  // first such read of the key in a run logs one line naming it.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);

  // Durable once they return (see KeyValueStore::SetAll). A failed write leaves the store as it
  // was, and reads go on returning what the store holds.
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  // Keys that change together (a purchase and its price, a reward and its unlock) are saved in
  // one transaction: all of them, or none. True when saved.
  static bool SetAll(const std::vector<StoredEntry>& entries);

  // Replaces the backend (a MemoryStore until the app opens the real one; null means a new
  // MemoryStore). The old backend is destroyed here.
  static void Use(std::unique_ptr<KeyValueStore> backend);
  // The current backend; the reference lives until the next Use, so do not keep it.
  static KeyValueStore& Backend();

  // Called for every entry after each write, with how the write went; the app traces writes
  // through it. An empty listener removes it.
  using WriteListener =
      std::function<void(const std::string& key, const StoredValue& value, const WriteResult& result)>;
  static void SetWriteListener(WriteListener listener);
};

}  // namespace engine
