/*
 * Exercises FillRecord, which fills a plain struct from JSON text through a table of keys and
 * member pointers, and ParseJsonArrayOfObjects, which cuts a JSON array into object texts that
 * FillRecord can then take. Cases that care about untouched fields start from a record with marked
 * values, so a skipped key shows as the old value. A value of the wrong type still counts as
 * success; false is for text that is not one complete object.
 */
#include "platform/net/json_record.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"

namespace engine {
namespace {

// Shaped like a cross-promotion catalogue record, plus a float.
struct Record {
  int id = 0;
  std::string bundle_id;
  bool active = false;
  std::string image_link;
  float weight = 0;
};

const JsonField<Record> kFields[] = {
    {"id", &Record::id},         {"bundle_id", &Record::bundle_id},
    {"active", &Record::active}, {"image_link", &Record::image_link},
    {"weight", &Record::weight},
};

// Takes the record by value, so the caller's starting record stays as it was. EXPECT_TRUE is used
// because gtest's ASSERT macros need a function that returns void.
Record Filled(const std::string& text, Record record = {}) {
  EXPECT_TRUE(FillRecord(text, record, kFields)) << text;
  return record;
}

TEST(JsonRecord, FillsEveryListedKeyAndIgnoresOthers) {
  const Record r = Filled(
      R"({"id": 7, "bundle_id": "com.example.rider", "active": true, "image_link": "http://x/i.png",
          "weight": 0.25, "hit_link": "unlisted", "extra": {"nested": [1, 2]}})");
  EXPECT_EQ(r.id, 7);
  EXPECT_EQ(r.bundle_id, "com.example.rider");
  EXPECT_TRUE(r.active);
  EXPECT_EQ(r.image_link, "http://x/i.png");
  EXPECT_FLOAT_EQ(r.weight, 0.25f);
}

TEST(JsonRecord, MissingAndNullKeysKeepTheFieldsValue) {
  Record start;
  start.bundle_id = "kept";
  start.id = 3;
  const Record r = Filled(R"({"active": true, "id": null})", start);
  EXPECT_EQ(r.id, 3);
  EXPECT_EQ(r.bundle_id, "kept");
  EXPECT_TRUE(r.active);
  EXPECT_EQ(Filled("{}").bundle_id, "");
}

TEST(JsonRecord, NumbersGoIntoIntsOnlyWhenWholeAndInRange) {
  struct Case {
    const char* value;
    int expected;  // 99: skipped, the field keeps its 99
  };
  const Case cases[] = {
      {"7", 7},
      {"-3", -3},
      {"7.0", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"1.5", 99},
      {"2147483648", 99},
      {"-2147483649", 99},
      {"1e300", 99},
      {"\"7\"", 99},
      {"true", 99},
      {"[7]", 99},
  };
  for (const Case& c : cases) {
    Record start;
    // 99 differs from the default 0 and from each number that is stored, so a skipped value cannot
    // pass for a stored one.
    start.id = 99;
    EXPECT_EQ(Filled(std::string(R"({"id": )") + c.value + "}", start).id, c.expected) << c.value;
  }
}

// Does no escaping: the keys passed in hold only letters, digits and underscores. In the log
// search the closing quote keeps wrong_count_1 from matching wrong_count_10.
std::string Quoted(const std::string& text) { return std::string(1, '"').append(text).append(1, '"'); }

TEST(JsonRecord, ValuesOfTheWrongTypeAreSkippedWithOneLogLinePerKey) {
  struct Wrong {
    int count = 5;
    std::string name = "name";
    bool flag = true;
    float ratio = 0.5f;
  };
  // Keys never used before in this process (the log remembers keys for the whole run, and
  // the test may be repeated).
  static int round = 0;
  const std::string tag = std::to_string(++round);
  const std::string keys[] = {"wrong_count_" + tag, "wrong_name_" + tag, "wrong_flag_" + tag, "wrong_ratio_" + tag};
  const JsonField<Wrong> fields[] = {
      {keys[0], &Wrong::count}, {keys[1], &Wrong::name}, {keys[2], &Wrong::flag}, {keys[3], &Wrong::ratio}};
  // Each value is wrong for its field: text for an int, a number for a string, 1 for a bool, and
  // 1e39, above the largest float of about 3.4e38.
  const std::string values[] = {"\"5x\"", "12", "1", "1e39"};
  std::string text = "{";
  for (int i = 0; i < 4; ++i) text.append(i ? ", " : "").append(Quoted(keys[i])).append(": ").append(values[i]);
  text += "}";
  LogCapture log;
  Wrong w;
  ASSERT_TRUE(FillRecord(text, w, fields));
  // The same text again: the log must still hold one line per key afterwards.
  ASSERT_TRUE(FillRecord(text, w, fields));
  EXPECT_EQ(w.count, 5);
  EXPECT_EQ(w.name, "name");
  EXPECT_TRUE(w.flag);
  EXPECT_FLOAT_EQ(w.ratio, 0.5f);
  for (const std::string& key : keys) EXPECT_EQ(log.Count(Quoted(key)), 1) << log.text();
}

TEST(JsonRecord, FloatsTakeAnyNumberThatFits) {
  EXPECT_FLOAT_EQ(Filled(R"({"weight": 2})").weight, 2.0f);
  EXPECT_FLOAT_EQ(Filled(R"({"weight": -1.5e3})").weight, -1500.0f);
}

TEST(JsonRecord, TextThatIsNotOneObjectFailsAndLeavesTheRecord) {
  // Two of these texts hold a good "id": 1 before they go wrong, so a filler that wrote as it
  // parsed would leave 1 instead of 42. The byte \xff cannot occur in UTF-8.
  for (const char* text : {"", "not json", "[]", "[{\"id\": 1}]", "3", "\"id\"", "null", "{\"id\": 1", "{\"id\": 1} {}",
                           "{\"bundle_id\": \"\xff\"}"}) {
    Record r;
    r.id = 42;
    EXPECT_FALSE(FillRecord(text, r, kFields)) << text;
    EXPECT_EQ(r.id, 42) << text;
  }
}

TEST(JsonRecord, UnicodeSurvivesEscapedOrRaw) {
  const Record r = Filled(R"({"bundle_id": "caf\u00e9 \ud83c\udfcd", "image_link": "é"})");
  EXPECT_EQ(r.bundle_id, "caf\xc3\xa9 \xf0\x9f\x8f\x8d");
  EXPECT_EQ(r.image_link, "\xc3\xa9");
}

TEST(JsonArrayOfObjects, GivesEachObjectInOrder) {
  // The braces inside the strings would mislead a splitter that counted braces without tracking
  // quotes.
  const auto objects = ParseJsonArrayOfObjects(
      R"([{"id": 1, "bundle_id": "a}b", "active": true}, {"id": 2, "image_link": "http://x/{2}.png"}])");
  ASSERT_TRUE(objects);
  ASSERT_EQ(objects->size(), 2u);
  const Record first = Filled((*objects)[0]);
  const Record second = Filled((*objects)[1]);
  EXPECT_EQ(first.id, 1);
  EXPECT_EQ(first.bundle_id, "a}b");
  EXPECT_TRUE(first.active);
  EXPECT_EQ(second.id, 2);
  EXPECT_EQ(second.image_link, "http://x/{2}.png");
  EXPECT_FALSE(second.active);
}

TEST(JsonArrayOfObjects, AnEmptyArrayIsNoObjectsAndAnythingElseFails) {
  const auto empty = ParseJsonArrayOfObjects(" [ ] ");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  // One element that is not an object fails the whole array, as does a trailing comma.
  for (const char* text : {"", "{}", "[{}, 1]", "[[]]", "[{}", "null", "[{\"id\": 1},]"}) {
    EXPECT_FALSE(ParseJsonArrayOfObjects(text)) << text;
  }
}

}  // namespace
}  // namespace engine
