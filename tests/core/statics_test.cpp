// The one statics-reset path: every static of a game component that outlives a run goes back
// to its start value, so a fresh engine starts clean without its fixture knowing them.
#include "core/statics.h"

#include <gtest/gtest.h>

#include "ads/ad_loading_canvas.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/set_settings_of_game.h"
#include "levels/levels_script.h"
#include "levels/levels_script2.h"
#include "menus/main_manu_controller.h"
#include "promo/server_icon_ad.h"

namespace {

// Each static is defined in the file that registers its reset, so touching it here links that
// file, as it does in any program that uses the component.
TEST(Statics, ResetAllPutsEveryRegisteredStaticBack) {
  LevelsScript::Level = LevelsScript::levelConditions = 7;
  LevelsScript2::Level = LevelsScript2::levelConditions = 7;
  MainManuController::stateOfMenu = MenuState::ExitPopup;
  AdLoadingCanvas::isShow = true;
  SetSettingsOfGame::setteled = true;
  ServerIconAD::catalogueOverride = "http://127.0.0.1:1/catalogue";
  GameSettings::levelIndex = 4;
  GameManager::Instance().pause = true;

  statics::ResetAll();

  EXPECT_EQ(LevelsScript::Level, 1);
  EXPECT_EQ(LevelsScript::levelConditions, 1);
  EXPECT_EQ(LevelsScript2::Level, 1);
  EXPECT_EQ(LevelsScript2::levelConditions, 1);
  EXPECT_EQ(MainManuController::stateOfMenu, MenuState::MainPage);
  EXPECT_FALSE(AdLoadingCanvas::isShow);
  EXPECT_FALSE(SetSettingsOfGame::setteled);
  EXPECT_TRUE(ServerIconAD::catalogueOverride.empty());
  EXPECT_EQ(GameSettings::levelIndex, 0);
  EXPECT_FALSE(GameManager::Instance().pause);
}

}  // namespace
