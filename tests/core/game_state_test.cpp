/*
 * Checks the state that the game shares through statics and saved values: the settings' start
 * values, the single manager, and the names under which progress is stored. Every test begins with
 * an empty in-memory store and reset statics, so the order of the tests does not matter. The
 * saved-value shorthands are compared with direct reads of the store, which ties each one to its
 * literal key. Changing a key's spelling therefore fails here even if its setter and getter still
 * agree with each other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/_player_prefs.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "core/statics.h"
#include "platform/store/player_prefs.h"

namespace {

class GameState : public testing::Test {
 protected:
  void SetUp() override {
    // The store and the statics both outlive a single test, so both have to be renewed here.
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
  }
};

TEST_F(GameState, SettingsStartWithSwitchesOnAndNoLevel) {
  EXPECT_TRUE(GameSettings::music);
  EXPECT_TRUE(GameSettings::sound);
  EXPECT_TRUE(GameSettings::vibration);
  EXPECT_EQ(GameSettings::enviornmentSelected, Enviornments::Desert);
  EXPECT_EQ(GameSettings::raceMode, RaceModes::Normal);
  EXPECT_EQ(GameSettings::levelIndex, 0);
  EXPECT_FALSE(GameSettings::GamePaused);
}

TEST_F(GameState, ManagerIsMadeOnceWithModeOne) {
  GameManager& first = GameManager::Instance();
  EXPECT_FLOAT_EQ(first.mode, 1.0f);
  EXPECT_FALSE(first.pause || first.game_over || first.level_completed || first.wrongWay || first.pressed);
  EXPECT_EQ(first.rings_collected + first.totalenemyVehicles + first.rateUsCount, 0);
  EXPECT_FALSE(first.AdIcons);
  // The changed mode acts as a marker: a manager built anew on the next call would read 1 again.
  first.mode = 2.0f;
  EXPECT_EQ(&GameManager::Instance(), &first);
  EXPECT_FLOAT_EQ(GameManager::Instance().mode, 2.0f);
}

TEST_F(GameState, ShorthandsUseTheirKeys) {
  struct Case {
    const char* key;
    std::function<void(int)> set;
    std::function<int()> get;
  };
  const Case cases[] = {
      {"Level1", _PlayerPrefs::SetLevelNumber, _PlayerPrefs::GetLevelNumber},
      {"levelConditions1", _PlayerPrefs::SetCurrentLevelNumber, _PlayerPrefs::GetCurrentLevelNumber},
      {"Coins", _PlayerPrefs::SetCoins, _PlayerPrefs::GetCoins},
      {"Policy", _PlayerPrefs::SetPolicy, _PlayerPrefs::GetPolicy},
      {"Rate", _PlayerPrefs::SetRateUs, _PlayerPrefs::GetRateUs},
      {"Consent", _PlayerPrefs::SetConsent, _PlayerPrefs::GetConsent},
  };
  // The store is not emptied between rows, and each row saves a different number, from 11 for
  // Level1 to 16 for Consent. A shorthand that shared an earlier row's key would read that row's
  // number where 0 is expected.
  int value = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.get(), 0) << "absent keys read 0";
    c.set(value);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), value);
    EXPECT_EQ(c.get(), value);
    ++value;
  }
}

// The parts are joined without a separator, and the level number is used as given, with no offset
// or padding.
TEST_F(GameState, LevelCompletionKeysSpellModeEnvironmentAndLevel) {
  EXPECT_EQ(keys::LevelCompletion(RaceModes::Rage, Enviornments::City, 10), "RageCity10");
  EXPECT_EQ(keys::LevelCompletion(RaceModes::Normal, Enviornments::Desert, 3), "NormalDesert3");
  EXPECT_EQ(keys::LevelCompletion(RaceModes::Normal, Enviornments::Snow, 1), "NormalSnow1");
  EXPECT_EQ(keys::Bike(3), "Bike3");
  EXPECT_EQ(keys::BikerDress(0), "bikerDress0");
}

// A read without a fallback gives 0 for an absent key, so callers cannot tell "never saved" from a
// saved 0 this way.
TEST_F(GameState, FreshStoreReadsZeroEverywhere) {
  for (const char* key : {keys::kCoins, keys::kRateUs, keys::kLevelConditions, keys::kCurrentBike, "NormalDesert1"}) {
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key), 0) << key;
  }
}

}  // namespace
