/*
 * Exercises the PlayerPrefs facade through its static calls: typed reads with defaults, the write
 * listener, and the choice of backend. Backend and listener are shared by the whole process, so
 * the fixture puts both back to their defaults around each test. Writes go through the facade to
 * the current backend, and the listener then hears one call per entry with the result. A faulty
 * store supplies the refused write, and a log capture counts the messages about mismatched types.
 */
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "tests/platform/store/store_testing.h"
#include "tests/support/faulty_store.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing_store::SameValue;
using testsupport::FaultyStore;

class PlayerPrefsTest : public testing::Test {
 protected:
  // Resetting before as well as after keeps a test independent of whatever used PlayerPrefs
  // earlier in the process.
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    // A null store selects a new, empty in-memory backend, so no keys carry over. The empty
    // function on the next line removes the listener.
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
  struct Heard {
    std::string key;
    StoredValue value;
    bool saved;
    bool visible;
  };
  std::vector<Heard> heard;
  // The lambda holds a reference to a local, so no write may happen once heard is gone and the
  // listener is still set.
  PlayerPrefs::SetWriteListener([&heard](const std::string& key, const StoredValue& value, const WriteResult& result) {
    // HasKey runs inside the callback, so visible is true only if the value was already readable
    // when the listener was called.
    heard.push_back({key, value, result.saved, PlayerPrefs::HasKey(key)});
  });
  PlayerPrefs::SetInt("laps", 3);
  PlayerPrefs::SetFloat("best", 59.5f);
  PlayerPrefs::SetString("name", "Ada");
  EXPECT_TRUE(PlayerPrefs::SetAll({{"Coins", 200}, {"Bike2Lock", 1}}));

  // Three single writes and a batch of two: SetAll is heard once per entry, in the order given.
  ASSERT_EQ(heard.size(), 5u);
  EXPECT_EQ(heard[0].key, "laps");
  EXPECT_TRUE(SameValue(heard[0].value, 3));
  EXPECT_EQ(heard[1].key, "best");
  EXPECT_TRUE(SameValue(heard[1].value, 59.5f));
  EXPECT_EQ(heard[2].key, "name");
  EXPECT_TRUE(SameValue(heard[2].value, "Ada"s));
  EXPECT_EQ(heard[3].key, "Coins");
  EXPECT_EQ(heard[4].key, "Bike2Lock");
  for (const Heard& h : heard) EXPECT_TRUE(h.saved && h.visible) << h.key;

  PlayerPrefs::SetWriteListener({});
  PlayerPrefs::SetInt("laps", 4);
  EXPECT_EQ(heard.size(), 5u);
}

// The listener is told a refused write failed, and why; reads go on giving what the store holds.
TEST_F(PlayerPrefsTest, AFailedWriteIsHeardAsFailedAndChangesNothing) {
  auto store = std::make_unique<FaultyStore>();
  // Rows count across writes: Coins 700 is row 1, Coins 200 row 2, Bike2Lock row 3. The refusal
  // thus comes after the batch's first row was accepted, which must be undone.
  store->FailRow(3);  // in the second write, the pair
  PlayerPrefs::Use(std::move(store));
  std::vector<std::string> heard;
  PlayerPrefs::SetWriteListener([&heard](const std::string& key, const StoredValue&, const WriteResult& result) {
    heard.push_back(key + (result.saved ? " saved" : " failed: " + result.reason));
  });
  PlayerPrefs::SetInt("Coins", 700);
  EXPECT_FALSE(PlayerPrefs::SetAll({{"Coins", 200}, {"Bike2Lock", 1}}));
  PlayerPrefs::SetInt("Once", 1);

  // Coins is reported as failed although the refused row was Bike2Lock's: a batch fails as a
  // whole, with one reason for all its entries. Once is saved, so the failure does not stick.
  const std::vector<std::string> want = {"Coins saved", "Coins failed: refused by the test",
                                         "Bike2Lock failed: refused by the test", "Once saved"};
  EXPECT_EQ(heard, want);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 700);
  EXPECT_FALSE(PlayerPrefs::HasKey("Bike2Lock"));
}

// A value of another type reads as the default, and its first read says so, naming the key.
TEST_F(PlayerPrefsTest, AValueOfAnotherTypeReadsAsTheDefaultWithOneLine) {
  PlayerPrefs::SetString("Coins", "lots");
  PlayerPrefs::SetFloat("Level1", 2.5f);
  PlayerPrefs::SetInt("name", 3);
  // Capturing starts after the setup writes, so the count below covers the reads alone.
  LogCapture log;
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("Level1"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
  }
  EXPECT_EQ(PlayerPrefs::GetString("Coins"), "lots");
  // Nine mismatched reads give three lines, one per key, and the matching read of Coins adds none.
  EXPECT_EQ(log.Count("\n"), 3) << log.text();
  EXPECT_TRUE(log.Contains("prefs: \"Coins\" holds a string, not an integer: it reads as the default")) << log.text();
  EXPECT_TRUE(log.Contains("\"Level1\" holds a float, not an integer")) << log.text();
  EXPECT_TRUE(log.Contains("\"name\" holds an integer, not a string")) << log.text();
}

TEST_F(PlayerPrefsTest, UseSwitchesTheBackendReadsAndWritesGoTo) {
  auto store = std::make_unique<MemoryStore>();
  store->Set("coins", 40);
  // Kept only to compare addresses once ownership has moved. It must not be used after the next
  // Use, which drops this store.
  KeyValueStore* given = store.get();
  PlayerPrefs::SetInt("before", 1);  // goes to the default backend, which Use drops

  PlayerPrefs::Use(std::move(store));
  EXPECT_EQ(&PlayerPrefs::Backend(), given);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
  EXPECT_FALSE(PlayerPrefs::HasKey("before"));
  PlayerPrefs::SetInt("coins", 41);
  // Reads past the facade to show that the write reached the given store itself.
  EXPECT_TRUE(SameValue(PlayerPrefs::Backend().Get("coins"), 41));

  PlayerPrefs::Use(nullptr);  // back to an empty in-memory store
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::SetInt("coins", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
}

}  // namespace
}  // namespace engine
