/*
 * Keeps entries in a vector sorted by key, which reads and writes search through FindSlot, and
 * turns stored values into text.
 */
#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/store/key_value_store.h"

namespace engine {
namespace {

// Works on the const and the mutable list alike.
template <typename Values>
auto FindSlot(Values& values, const std::string& key) {
  return std::lower_bound(values.begin(), values.end(), key,
                          [](const auto& entry, const std::string& k) { return entry.first < k; });
}

}  // namespace

std::optional<StoredValue> MemoryStore::Get(const std::string& key) const {
  auto at = FindSlot(values_, key);
  // The search gives the first key not below the wanted one: looking for b among a and c lands on
  // c, so equality is checked too.
  if (at == values_.end() || at->first != key) return std::nullopt;
  return at->second;
}

WriteResult MemoryStore::SetAll(const std::vector<StoredEntry>& entries) {
  for (const auto& [key, value] : entries) {
    auto at = FindSlot(values_, key);
    if (at != values_.end() && at->first == key) {
      at->second = value;
    } else {
      // Inserting at the found slot keeps the order that later searches and All depend on.
      values_.emplace(at, key, value);
    }
  }
  return WriteResult::Saved();
}

std::vector<StoredEntry> MemoryStore::All() const { return values_; }

std::string ToText(const StoredValue& value) {
  if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) {
    char buffer[32];
    // Gives the shortest text that reads back as the same float, whatever the locale: 0.1f becomes
    // 0.1.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *f);
    if (error != std::errc{}) return "?";
    return std::string(buffer, end);
  }
  return std::get<std::string>(value);
}

}  // namespace engine
