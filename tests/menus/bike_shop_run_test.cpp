// The built game played from the test menu into the bike shop by tests/menus/scripts/
// bike_shop_to_menu.txt: a purchase, then the menu button. Checked on the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FindLine;
using testsupport::GameRun;
using testsupport::Json;
using testsupport::Saved;
using testsupport::Scenes;

TEST(BikeShopRun, ABikeBoughtInTheShopThenTheMenuButtonLeadsToTheMainMenu) {
  const fs::path script = fs::path(NR_SOURCE_DIR) / "tests/menus/scripts/bike_shop_to_menu.txt";
  const GameRun run = testsupport::RunGame(
      "bike_shop_to_menu", {"--scene", "TestMenu", "--input", script.string(), "--seconds", "7"}, {{"Coins", 600}});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  const auto scenes = Scenes(run);
  const std::vector<std::string> expected = {"TestMenu", "1_BikeSelection", "0_MainMenu"};
  ASSERT_EQ(scenes.size(), expected.size()) << run.result.err;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(scenes[i].first, expected[i]);
  EXPECT_NEAR(scenes[2].second, 5.5, 0.1) << "the menu button's tap";

  const auto bought = Saved(run, "Bike2Lock", 1);
  ASSERT_TRUE(bought) << run.result.err;
  EXPECT_GT(*bought, scenes[1].second);
  EXPECT_LT(*bought, scenes[2].second);
  EXPECT_EQ(Saved(run, "Coins", 100), bought) << "500 of the 600 coins paid";
  EXPECT_FALSE(Saved(run, "Coins", 700)) << "a store with coins gets no first-visit grant";
  EXPECT_TRUE(FindLine(run.trace, Json{{"ev", "active"}, {"object", "HudCamera/Congrats"}, {"value", true}}));
  EXPECT_TRUE(FindLine(run.trace, Json{{"ev", "sound"}, {"object", "UnlockSound"}}));

  // Browsing saves no bike: the only one saved is the first visit's.
  for (const Json& line : run.trace) {
    if (line["ev"] == "pref" && line["key"] == "currentBike") {
      EXPECT_EQ(line["value"], 1);
    }
  }
}

}  // namespace
