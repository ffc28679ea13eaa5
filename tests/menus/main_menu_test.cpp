// The main menu as a player meets it: the back key, the privacy pop-up and the menu's states.
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "menus/main_manu_controller.h"
#include "tests/menus/menus_fixture.h"

namespace {

using engine::PlayerPrefs;

// Drives the main menu with scripted taps and back-key presses, then checks what is on screen,
// MainManuController's static state, the saved keys and what the recording device was asked to do.
// The constructor opens the scene, so a test body begins one frame after the menu was built. Time
// advances only when a test runs frames, directly or through Tap, PressBack and Open, so the
// number of steps between two presses decides whether the back key's pause is over.
class MainMenuTest : public MenusTest {
 protected:
  MainMenuTest() { Open(scene_names::kMainMenu); }
};

TEST_F(MainMenuTest, TheBackKeyOnlyOpensTheExitPopUpAndAtMostOnceEveryTwoSeconds) {
  input->KeyDown(engine::KeyCode::Escape);
  engine.RunFrames(30);  // held
  EXPECT_TRUE(Shown("ExitPopup"));
  EXPECT_EQ(MainManuController::stateOfMenu, MenuState::ExitPopup);
  input->KeyUp(engine::KeyCode::Escape);
  engine.RunFrame();
  PressBack();
  EXPECT_TRUE(Shown("ExitPopup")) << "the back key never closes it";

  Tap("NoButton");
  EXPECT_FALSE(Shown("ExitPopup"));
  EXPECT_EQ(MainManuController::stateOfMenu, MenuState::MainPage);
  PressBack();
  EXPECT_FALSE(Shown("ExitPopup")) << "within 2 s of the last opening";
  // The pop-up opened in the first frame and 36 frames, 0.6 s, have run since. Another 1.5 s makes
  // about 2.1 s, just past the pause. Counted from the refused press it would be only about 1.5 s,
  // so a refused press must not restart the pause.
  engine.RunFor(1.5);
  PressBack();
  EXPECT_TRUE(Shown("ExitPopup"));
  EXPECT_EQ(scene(), scene_names::kMainMenu);
}

TEST_F(MainMenuTest, ThePrivacyPopUpOpensOnlyFromItsButtonAndAcceptingItSavesTheConsent) {
  engine.RunFor(3);
  EXPECT_FALSE(Shown("PrivacyPopup")) << "never on its own, even on a fresh install";
  EXPECT_EQ(PlayerPrefs::GetInt("AcceptPolicy"), 1) << "the menu saves it when it starts";
  EXPECT_FALSE(PlayerPrefs::HasKey("ConsentSet"));
  EXPECT_TRUE(Shown("AdIcons"));

  Tap("PrivacyButton");
  EXPECT_TRUE(Shown("PrivacyPopup"));
  EXPECT_FALSE(Shown("AdIcons"));
  EXPECT_EQ(MainManuController::stateOfMenu, MenuState::PrivacyPopup);
  Tap("ReadPolicyButton");
  ASSERT_EQ(device().openedURLs().size(), 1u);
  // rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(device().openedURLs()[0].rfind("https://", 0), 0u);

  // The menu already saved 1 at its start. Clearing the key makes the later check depend on the
  // accept button.
  PlayerPrefs::SetInt("AcceptPolicy", 0);
  Tap("AcceptButton");
  EXPECT_EQ(PlayerPrefs::GetInt("AcceptPolicy"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ConsentSet"), 1);
  EXPECT_FALSE(Shown("PrivacyPopup"));
  EXPECT_TRUE(Shown("AdIcons"));
  EXPECT_EQ(MainManuController::stateOfMenu, MenuState::MainPage);
}

TEST_F(MainMenuTest, ButtonsMoveTheMenuThroughItsStates) {
  struct Step {
    const char* tap;  // null: the back key
    MenuState state;
    const char* open;  // the pop-up shown after it, or null
  };
  const std::vector<std::vector<Step>> paths = {
      {{"SettingsButton", MenuState::SettingsPopup, "SettingsPopup"}, {"CloseButton", MenuState::MainPage, nullptr}},
      {{"SettingsButton", MenuState::SettingsPopup, "SettingsPopup"}, {nullptr, MenuState::SettingsPopup, "SettingsPopup"}},
      {{"ExitButton", MenuState::ExitPopup, "ExitPopup"}, {"NoButton", MenuState::MainPage, nullptr}},
      {{nullptr, MenuState::ExitPopup, "ExitPopup"}, {"NoButton", MenuState::MainPage, nullptr}},
      {{"PrivacyButton", MenuState::PrivacyPopup, "PrivacyPopup"}, {nullptr, MenuState::PrivacyPopup, "PrivacyPopup"},
       {"AcceptButton", MenuState::MainPage, nullptr}},
  };
  const std::vector<std::string> popups = {"SettingsPopup", "ExitPopup", "PrivacyPopup"};
  for (std::size_t p = 0; p < paths.size(); ++p) {
    // A new menu for each path, as path 1 ends with the settings still open.
    Open(scene_names::kMainMenu);
    engine.RunFor(2.5);  // past the back key's pause
    for (const Step& step : paths[p]) {
      const std::string what = "path " + std::to_string(p) + ", " + (step.tap ? step.tap : "back key");
      if (step.tap) {
        Tap(step.tap);
      } else {
        PressBack();
      }
      EXPECT_EQ(MainManuController::stateOfMenu, step.state) << what;
      // All three pop-ups are checked after each step, so one left open behind another fails.
      // step.open is tested first because a std::string must not be compared with a null pointer.
      for (const std::string& popup : popups) EXPECT_EQ(Shown(popup), step.open && popup == step.open) << what << ": " << popup;
    }
  }
}

TEST_F(MainMenuTest, TheExitPopUpQuitsTheGame) {
  Tap("ExitButton");
  Tap("YesButton");
  // The device records the request instead of ending the process, so it can be counted.
  EXPECT_EQ(device().quits(), 1);
}

TEST_F(MainMenuTest, PlayAndGarageLeaveTheMenu) {
  struct Case {
    const char* tap;
    const char* scene;
  };
  for (const Case& c : {Case{"PlayButton", scene_names::kModeSelection}, Case{"GarageButton", scene_names::kGarage}}) {
    Open(scene_names::kMainMenu);
    Tap(c.tap);
    EXPECT_EQ(scene(), c.scene) << c.tap;
  }
}

}  // namespace
