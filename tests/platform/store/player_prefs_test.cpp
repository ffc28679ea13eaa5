/*
 * Checks the static PlayerPrefs facade: the defaults it returns, the listener it tells about
 * writes, and the backend that Use swaps underneath it. Backend and listener are shared by the
 * whole process, so the fixture puts both back around every test. One test plugs in a store that
 * refuses writes, which separates what the facade reports from what was kept.
 */
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/store/store_testing.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing_store::SameValue;

// Refuses every write, as a full disk would.
class FailingStore final : public KeyValueStore {
 public:
  // Reports every key as absent, so HasKey stays false after a refused write.
  std::optional<StoredValue> Get(const std::string&) const override { return std::nullopt; }
  bool Set(const std::string&, const StoredValue&) override { return false; }
  std::vector<std::pair<std::string, StoredValue>> All() const override { return {}; }
};

class PlayerPrefsTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Runs before each test to shed whatever an earlier one left, and after it because listeners
  // capture the test's local variables by reference and must not outlive them.
  static void Reset() {
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetWriteListener({});
  }
};

TEST_F(PlayerPrefsTest, AbsentKeysReadTheDefault) {
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("k", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetFloat("k"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "");
  EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
}

TEST_F(PlayerPrefsTest, ListenerHearsEachWriteAfterItIsDone) {
  // visible is filled in while the listener is running, so it records whether the new value could
  // already be read at that moment. Checking after the call would not show the order.
  struct Heard {
    std::string key;
    StoredValue value;
    bool visible;
  };
  std::vector<Heard> heard;
  // The listener calls back into PlayerPrefs, so a write has to be finished enough for reads to
  // work before it notifies anyone.
  PlayerPrefs::SetWriteListener([&heard](const std::string& key, const StoredValue& value) {
    heard.push_back({key, value, PlayerPrefs::HasKey(key)});
  });
  PlayerPrefs::SetInt("laps", 3);
  PlayerPrefs::SetFloat("best", 59.5f);
  PlayerPrefs::SetString("name", "Ada");

  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].key, "laps");
  EXPECT_TRUE(SameValue(heard[0].value, 3));
  EXPECT_EQ(heard[1].key, "best");
  EXPECT_TRUE(SameValue(heard[1].value, 59.5f));
  EXPECT_EQ(heard[2].key, "name");
  EXPECT_TRUE(SameValue(heard[2].value, "Ada"s));
  for (const Heard& h : heard) EXPECT_TRUE(h.visible) << h.key;

  // An empty function removes the listener, so the fourth write leaves the count at 3.
  PlayerPrefs::SetWriteListener({});
  PlayerPrefs::SetInt("laps", 4);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(PlayerPrefsTest, ListenerHearsFailedWritesToo) {
  PlayerPrefs::Use(std::make_unique<FailingStore>());
  int calls = 0;
  PlayerPrefs::SetWriteListener([&calls](const std::string&, const StoredValue&) { ++calls; });
  PlayerPrefs::SetInt("laps", 3);
  // A call to the listener means that a write was attempted, not that it was stored: it is heard
  // once although the key stays absent.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("laps"));
}

TEST_F(PlayerPrefsTest, UseSwitchesTheBackendReadsAndWritesGoTo) {
  auto store = std::make_unique<MemoryStore>();
  store->Set("coins", 40);
  // Use takes ownership of the store, so the address is kept beforehand. It serves only to show
  // that Backend() is this very object and not a copy.
  KeyValueStore* given = store.get();
  PlayerPrefs::SetInt("before", 1);  // goes to the default backend, which Use drops

  PlayerPrefs::Use(std::move(store));
  EXPECT_EQ(&PlayerPrefs::Backend(), given);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
  // Switching does not carry values over: "before" stays behind in the dropped backend.
  EXPECT_FALSE(PlayerPrefs::HasKey("before"));
  PlayerPrefs::SetInt("coins", 41);
  EXPECT_TRUE(SameValue(PlayerPrefs::Backend().Get("coins"), 41));

  // Passing null gives a working new store, not the one used at the start of the test, so writes
  // succeed again straight away.
  PlayerPrefs::Use(nullptr);  // back to an empty in-memory store
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::SetInt("coins", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
}

}  // namespace
}  // namespace engine
