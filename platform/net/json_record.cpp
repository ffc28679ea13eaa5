/*
 * Turns JSON text into typed fields and splits an array into per-object texts. FillSlots parses
 * once, then looks up each slot's key and lets the target's pointer type choose a Read overload. A
 * Read that fails leaves its target alone, so one bad value costs only its own field. Nothing here
 * throws on malformed text, because Parse yields a discarded value that both entry points test
 * first.
 */
#include "platform/net/json_record.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Parses without exceptions; discarded on bad input.
Json Parse(std::string_view text) { return Json::parse(text.begin(), text.end(), nullptr, false); }

// The set is shared by all record types and threads, hence the lock. It goes by key name alone: a
// bad "id" in two different records is logged once.
void LogWrongTypeOnce(std::string_view key, const Json& value) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> logged;
  std::lock_guard lock(mutex);
  if (logged.contains(key)) return;
  logged.emplace(key);
  Log("json record: \"" + std::string(key) + "\" holds " + value.type_name() + ", of the wrong type; skipped");
}

// Whole numbers within int's range only: 1.5 would otherwise quietly become 1.
bool Read(const Json& value, int& out) {
  // The library counts unsigned values as integers too, and parses 5 as unsigned but -5 as signed,
  // so each kind gets its own range test.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const auto number = value.get<std::int64_t>();
    if (number < INT_MIN || number > INT_MAX) return false;
    out = static_cast<int>(number);
    return true;
  }
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(number);
    return true;
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // The range is tested before the cast, since converting an out-of-range double to int is
    // undefined. 3.0 gives 3.
    if (!std::isfinite(number) || std::trunc(number) != number || number < INT_MIN || number > INT_MAX) return false;
    out = static_cast<int>(number);
    return true;
  }
  return false;
}

bool Read(const Json& value, float& out) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  // 1e39 is finite as a double but beyond FLT_MAX, so it is refused before narrowing.
  if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return false;
  out = static_cast<float>(number);
  return true;
}

bool Read(const Json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool Read(const Json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

}  // namespace

namespace detail {

bool FillSlots(std::string_view objectText, std::span<const JsonSlot> slots, std::vector<std::string_view>* wrongKeys) {
  const Json object = Parse(objectText);
  if (object.is_discarded() || !object.is_object()) return false;
  for (const JsonSlot& slot : slots) {
    const auto found = object.find(slot.key);
    if (found == object.end() || found->is_null()) continue;
    const bool read = std::visit([&](auto* target) { return Read(*found, *target); }, slot.target);
    if (read) continue;
    if (wrongKeys) {
      // This is the slot's own view, not text from the parsed object, which dies on return.
      wrongKeys->push_back(slot.key);
    } else {
      LogWrongTypeOnce(slot.key, *found);
    }
  }
  return true;
}

}  // namespace detail

std::optional<std::vector<std::string>> ParseJsonArrayOfObjects(std::string_view text) {
  const Json array = Parse(text);
  if (array.is_discarded() || !array.is_array()) return std::nullopt;
  std::vector<std::string> objects;
  objects.reserve(array.size());
  for (const Json& element : array) {
    if (!element.is_object()) return std::nullopt;
    // Text is written anew without spacing, so it need not match the input byte for byte.
    objects.push_back(element.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
  return objects;
}

}  // namespace engine
