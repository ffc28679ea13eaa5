// The contract every KeyValueStore keeps, run against each backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/store/key_value_store.h"
#include "platform/store/player_prefs.h"
#include "platform/store/sqlite_store.h"
#include "tests/platform/store/store_testing.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing_store::SameValue;
using testing_store::TempFolder;

// Each backend type gives the fixture the same two things: Open, which makes a store for a folder,
// and kPersists, which says whether a second Open of that folder finds what the first one wrote. A
// new backend needs both, plus an entry in Backends.
struct MemoryBackend {
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path&) { return std::make_unique<MemoryStore>(); }
  static constexpr bool kPersists = false;
};

struct SqliteBackend {
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& folder) {
    // The file name is fixed, so opening the same folder again reaches the same database.
    return SqliteStore::Open(folder / "prefs.db");
  }
  static constexpr bool kPersists = true;
};

// GoogleTest builds a new fixture for each test and backend, so each test starts with its own
// folder and a newly opened store.
template <typename Backend>
class StoreContract : public testing::Test {
 protected:
  // The store is opened by a member initializer, where ASSERT cannot be used. Checking here skips
  // the test body when opening failed, so store() does not dereference null.
  void SetUp() override { ASSERT_NE(store_, nullptr); }
  // PlayerPrefs outlives the fixture. A store handed to it has to be dropped here, before folder_
  // is destroyed.
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  KeyValueStore& store() { return *store_; }
  // Checks reads again from a freshly opened store where the backend keeps anything.
  void Reopen() {
    if (!Backend::kPersists) return;
    // Closes the old store first. The assignment alone would open the second store while the first
    // still had the file open.
    store_.reset();
    store_ = Backend::Open(folder_.path());
    ASSERT_NE(store_, nullptr);
  }

  // Order matters: store_ is initialized from folder_, and members are destroyed in reverse, so
  // the store closes before its folder goes.
  TempFolder folder_;
  std::unique_ptr<KeyValueStore> store_ = Backend::Open(folder_.path());
};

using Backends = testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(StoreContract, Backends);

float FloatFromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// Values that a conversion, a text form or a C string would alter. The s suffix keeps the full
// length: "two\0parts"s has 9 characters, where a plain literal would stop after "two".
const StoredValue kValues[] = {
    0,
    -1,
    INT_MIN,
    INT_MAX,
    1.5f,
    -0.0f,
    0.1f,
    std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::max(),
    -std::numeric_limits<float>::infinity(),
    FloatFromBits(0x7fc01234u),  // a quiet NaN with a payload
    FloatFromBits(0xff800001u),  // a signalling NaN
    ""s,
    "plain"s,
    "12"s,  // text that looks like a number stays text
    "two\0parts"s,
    "unicode: \xc3\xa9\xe2\x82\xac\xf0\x9f\x8f\x8d"s,
    "\xff\xfe not utf-8"s,
};

TYPED_TEST(StoreContract, EveryValueRoundTripsExactly) {
  for (std::size_t i = 0; i < std::size(kValues); ++i) {
    ASSERT_TRUE(this->store().Set("key" + std::to_string(i), kValues[i]));
  }
  this->Reopen();
  for (std::size_t i = 0; i < std::size(kValues); ++i) {
    // Plain == would reject the NaNs, which never equal themselves, and would let 0.0f pass for
    // -0.0f.
    EXPECT_TRUE(SameValue(this->store().Get("key" + std::to_string(i)), kValues[i])) << "value #" << i;
  }
}

TYPED_TEST(StoreContract, AbsentKeyIsEmpty) {
  ASSERT_TRUE(this->store().Set("present", 1));
  EXPECT_EQ(this->store().Get("absent"), std::nullopt);
  EXPECT_EQ(this->store().Get("Present"), std::nullopt);  // keys are case-sensitive
  EXPECT_EQ(this->store().Get(""), std::nullopt);
}

TYPED_TEST(StoreContract, OverwriteMayChangeTheType) {
  ASSERT_TRUE(this->store().Set("k", 7));
  ASSERT_TRUE(this->store().Set("k", "seven"s));
  EXPECT_TRUE(SameValue(this->store().Get("k"), "seven"s));
  ASSERT_TRUE(this->store().Set("k", 7.5f));
  this->Reopen();
  EXPECT_TRUE(SameValue(this->store().Get("k"), 7.5f));
  // Three writes with three types leave one entry: a write replaces the old value even when the
  // type differs.
  EXPECT_EQ(this->store().All().size(), 1u);
}

TYPED_TEST(StoreContract, SetAllStoresEveryEntryAndALaterEntryOfAKeyWins) {
  ASSERT_TRUE(this->store().Set("Coins", 700));
  // Coins goes from 700 to 200, and Bike2Lock, given twice in one batch, ends as 2. The empty
  // batch that follows must succeed and change nothing.
  ASSERT_TRUE(this->store().SetAll({{"Coins", 200}, {"Bike2Lock", 1}, {"name", "Ada"s}, {"Bike2Lock", 2}}));
  ASSERT_TRUE(this->store().SetAll({}));
  this->Reopen();
  const std::vector<StoredEntry> want = {{"Bike2Lock", 2}, {"Coins", 200}, {"name", "Ada"s}};
  EXPECT_EQ(this->store().All(), want);
}

// Keys come from outside (level names, player input): none of them may act as SQL.
TYPED_TEST(StoreContract, KeysAreStoredAsTheyAreAndListedSorted) {
  // Some pairs differ only where a careless backend would merge them: "nul" and "nul\0inside" if
  // keys were cut at the zero byte, "apple" and "apple " if they were trimmed. The empty key is
  // valid too.
  std::vector<std::string> keys = {
      "it's",
      "say \"hi\"",
      "a;b",
      "'); DROP TABLE prefs; --",
      "%_ wildcards",
      "\xc3\xa9t\xc3\xa9",
      "\xf0\x9f\x8f\x8d bike",
      "nul\0inside"s,
      "nul"s,
      "",
      "Zebra",
      "apple",
      "apple ",
  };
  // Each value is the key's index, so two keys mixed up show as a wrong number.
  for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(this->store().Set(keys[i], static_cast<int>(i)));
  this->Reopen();

  std::vector<std::pair<std::string, StoredValue>> expected;
  for (std::size_t i = 0; i < keys.size(); ++i) expected.emplace_back(keys[i], static_cast<int>(i));
  // std::string compares bytes as unsigned, so All() must list "" first, "Zebra" before "apple",
  // and the non-ASCII keys last.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(this->store().All(), expected);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(SameValue(this->store().Get(keys[i]), static_cast<int>(i))) << "key #" << i;
  }
}

TYPED_TEST(StoreContract, FacadeReadsAnotherTypeAsTheDefault) {
  // The facade takes the store over, so store() must not be used in the rest of this test.
  PlayerPrefs::Use(std::move(this->store_));
  PlayerPrefs::SetString("name", "Ada");
  PlayerPrefs::SetInt("laps", 3);
  PlayerPrefs::SetFloat("best", 61.25f);

  EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("name", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("laps", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("best", -1), -1);  // no conversion between int and float either
  EXPECT_EQ(PlayerPrefs::GetFloat("laps", -1.0f), -1.0f);
  EXPECT_TRUE(PlayerPrefs::HasKey("name"));  // present, whatever its type

  // The mismatched reads above must not have changed what is stored.
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
  EXPECT_EQ(PlayerPrefs::GetInt("laps"), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("best"), 61.25f);
}

TEST(ToText, PrintsIntsInDecimalFloatsShortestStringsAsTheyAre) {
  struct Case {
    StoredValue value;
    std::string text;
  };
  // A whole float prints without a point, so 3.0f and the int 3 give the same text: ToText does
  // not keep the type.
  const Case cases[] = {
      {42, "42"},         {INT_MIN, "-2147483648"}, {0.1f, "0.1"},       {3.0f, "3"},
      {1e30f, "1e+30"},   {-0.0f, "-0"},            {"a b; c"s, "a b; c"}, {""s, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToText(c.value), c.text);
}

TEST(ToText, FloatsReadBackToTheSameBits) {
  // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 before
  // ToText sees it.
  for (float f : {0.1f, 1.0f / 3.0f, 16777217.0f, std::numeric_limits<float>::min(),
                  std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(), 123.456f}) {
    std::string text = ToText(f);
    float back = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(error, std::errc{}) << text;
    // Parsing must use up the whole text, with nothing left after the number.
    EXPECT_EQ(end, text.data() + text.size()) << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << text;
  }
}

}  // namespace
}  // namespace engine
