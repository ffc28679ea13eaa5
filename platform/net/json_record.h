#pragma once
// Filling plain records from JSON objects, field by field, by key name:
//
//   struct IconAd { int id = 0; std::string bundle_id; bool active = false; };
//   const engine::JsonField<IconAd> kIconAdFields[] = {
//       {"id", &IconAd::id}, {"bundle_id", &IconAd::bundle_id}, {"active", &IconAd::active}};
//   IconAd ad;
//   bool ok = engine::FillRecord(text, ad, kIconAdFields);
//
// A key that is missing (or null) leaves its field as it was. A value of the wrong type is
// skipped: the caller may collect those keys and say so itself, else one log line per key name
// per run says it. Numbers go into int fields only when they
// are whole and fit (1.5 is the wrong type, not 1); float fields take any number that fits.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

namespace detail {
struct JsonSlot {
  std::string_view key;
  std::variant<std::string*, int*, float*, bool*> target;
};
// Fills the targets from objectText; false (nothing written) when it is not one JSON object.
bool FillSlots(std::string_view objectText, std::span<const JsonSlot> slots,
               std::vector<std::string_view>* wrongKeys);
}  // namespace detail

// One field of Record and the key it is read from. The key's text must outlive the field
// (a string literal).
template <class Record>
class JsonField {
 public:
  using Member = std::variant<std::string Record::*, int Record::*, float Record::*, bool Record::*>;
  JsonField(std::string_view key, std::string Record::*member) : key_(key), member_(member) {}
  JsonField(std::string_view key, int Record::*member) : key_(key), member_(member) {}
  JsonField(std::string_view key, float Record::*member) : key_(key), member_(member) {}
  JsonField(std::string_view key, bool Record::*member) : key_(key), member_(member) {}

  std::string_view key() const { return key_; }
  // Where this field lies in record; valid while record lives.
  detail::JsonSlot SlotIn(Record& record) const {
    return {key_,
            std::visit([&](auto member) -> decltype(detail::JsonSlot::target) { return &(record.*member); }, member_)};
  }

 private:
  std::string_view key_;
  Member member_;
};

// Fills record's fields listed in table from the JSON object in objectText. Returns false,
// leaving record untouched, when the text is not valid JSON or not an object. With wrongKeys,
// the keys whose values were of the wrong type are appended there (the table's key texts) and
// nothing is logged for them.
template <class Record>
bool FillRecord(std::string_view objectText, Record& record,
                std::type_identity_t<std::span<const JsonField<Record>>> table,
                std::vector<std::string_view>* wrongKeys = nullptr) {
  std::vector<detail::JsonSlot> slots;
  slots.reserve(table.size());
  for (const JsonField<Record>& field : table) slots.push_back(field.SlotIn(record));
  return detail::FillSlots(objectText, slots, wrongKeys);
}

// The elements of the JSON array in text, each as the text of one object (for FillRecord),
// in order; nullopt when text is not valid JSON, not an array, or holds a non-object.
std::optional<std::vector<std::string>> ParseJsonArrayOfObjects(std::string_view text);

}  // namespace engine
