/*
 * Stores a tween's arguments as a list searched from front to back, where Put and Find share one
 * case-blind comparison.
 */
#include "platform/tween/tween_args.h"

#include <cctype>

#include "platform/engine/log.h"

namespace engine {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Through unsigned char: tolower of a negative char is undefined.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Searching before appending keeps one entry per key: "Time" and then "time" leaves a single
// entry, with the first spelling and the later value.
void TweenArgs::Put(std::string_view key, Value value) {
  for (Entry& entry : entries_) {
    if (EqualsIgnoringCase(entry.key, key)) {
      entry.value = std::move(value);
      return;
    }
  }
  entries_.push_back(Entry{std::string(key), std::move(value)});
}

// The pointer leads into entries_, so a later Put may invalidate it.
const TweenArgs::Value* TweenArgs::Find(std::string_view key) const {
  for (const Entry& entry : entries_) {
    if (EqualsIgnoringCase(entry.key, key)) return &entry.value;
  }
  return nullptr;
}

bool TweenArgs::Has(std::string_view key) const { return Find(key) != nullptr; }

void TweenArgs::LogWrongType(std::string_view key, const char* wanted) {
  Log("tween argument \"" + std::string(key) + "\" should be " + wanted + "; ignored");
}

}  // namespace engine
