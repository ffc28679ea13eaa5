// From the main menu to the race through the mode, environment and level screens, and back.
#include <string>

#include "core/scene_names.h"
#include "platform/ui/button.h"
#include "tests/menus/menus_fixture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Walks the mode, environment and level screens by tapping, forward to a race scene and back to
// the main menu, and checks at each stop the scene, the choices held in GameSettings and which
// buttons and levels are locked. The choices outlive the screens, so what is tapped on one decides
// what the next one shows or loads. The saved wins, set before the walk begins, decide which
// levels are open.
class ScreenFlowTest : public MenusTest {
 protected:
  // Also false when no active object has the name. An object that is found must carry a Button.
  static bool Interactable(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    return object && object->GetComponent<engine::Button>()->interactable;
  }
  // The lock of the environment screen's level pip n (1-based).
  static bool PipLocked(int n) {
    GameObject* pip = GameObject::Find("Pip" + std::to_string(n));
    return pip && pip->transform().Find("Lock")->gameObject().activeSelf();
  }
};

TEST_F(ScreenFlowTest, RageInTheSnowRunsFromTheMenuToItsRace) {
  // One saved win opens level 2 and leaves level 3 locked. It counts for Rage in the snow only, so
  // the city's second pip is still locked below.
  PlayerPrefs::SetInt("RageSnow1", 1);
  Open(scene_names::kMainMenu);
  Tap("PlayButton");
  ASSERT_EQ(scene(), scene_names::kModeSelection);

  Tap("Mode2");
  EXPECT_EQ(GameSettings::raceMode, RaceModes::Rage);
  EXPECT_FLOAT_EQ(GameManager::Instance().mode, 2.0f);
  ASSERT_EQ(scene(), scene_names::kEnviornmentSelect) << "straight on";

  engine.RunFrame();
  EXPECT_EQ(GameSettings::enviornmentSelected, Enviornments::City);
  EXPECT_TRUE(Shown("CityOutline"));
  EXPECT_FALSE(Interactable("SelectButton"));
  Tap("SelectButton");
  EXPECT_EQ(scene(), scene_names::kEnviornmentSelect) << "an environment has to be tapped first";
  EXPECT_TRUE(PipLocked(2)) << "nothing won in the city yet";

  Tap("Snow");
  EXPECT_EQ(GameSettings::enviornmentSelected, Enviornments::Snow);
  EXPECT_EQ(PlayerPrefs::GetInt("Enviornment"), 2);
  EXPECT_TRUE(Shown("SnowOutline"));
  EXPECT_FALSE(Shown("CityOutline"));
  EXPECT_FALSE(PipLocked(2)) << "the level panel reads the new environment";
  EXPECT_TRUE(PipLocked(3));
  Tap("SelectButton");
  ASSERT_EQ(scene(), scene_names::kLevelsSelection);

  engine.RunFrame();
  EXPECT_FALSE(Interactable("Level3"));
  Tap("Level3");
  EXPECT_FALSE(Shown("LoadingAd")) << "a locked level does nothing";
  Tap("Level2");
  EXPECT_EQ(GameSettings::levelIndex, 2);
  EXPECT_TRUE(Shown("LoadingAd"));
  // With the tap's own frame this is about 3.92 s after the tap, just short of the 4 s wait. The
  // next 0.2 s makes about 4.12 s and passes it.
  engine.RunFor(3.9);
  EXPECT_EQ(scene(), scene_names::kLevelsSelection);
  engine.RunFor(0.2);
  EXPECT_EQ(scene(), scene_names::kRageSnow);
}

TEST_F(ScreenFlowTest, BackButtonsReturnAlongTheWay) {
  struct Case {
    const char* from;
    const char* to;
  };
  const Case cases[] = {{scene_names::kModeSelection, scene_names::kMainMenu},
                        {scene_names::kEnviornmentSelect, scene_names::kModeSelection},
                        {scene_names::kLevelsSelection, scene_names::kEnviornmentSelect},
                        {scene_names::kGarage, scene_names::kMainMenu}};
  for (const Case& c : cases) {
    Open(c.from);
    Tap("BackButton");
    EXPECT_EQ(scene(), c.to) << c.from;
  }
  Open(scene_names::kModeSelection);
  input->KeyDown(engine::KeyCode::Escape);
  // The key is still down when the main menu takes over, so a menu that took a held key for a new
  // press would open its exit pop-up here.
  engine.RunFrames(6);  // a tenth of a second, as a thumb holds it
  EXPECT_EQ(scene(), scene_names::kMainMenu) << "the mode screen's back key";
  EXPECT_FALSE(Shown("ExitPopup")) << "the same press does not open the menu's exit pop-up";
  input->KeyUp(engine::KeyCode::Escape);
  engine.RunFrame();
}

TEST_F(ScreenFlowTest, ComingBackToTheEnvironmentScreenPresetsTheCityAgain) {
  Open(scene_names::kEnviornmentSelect);
  Tap("Desert");
  // Select does nothing until an environment is tapped, so reaching the level screen shows the
  // Desert tap was taken. The city found on return is therefore a new preset, not a choice that
  // never changed.
  Tap("SelectButton");
  ASSERT_EQ(scene(), scene_names::kLevelsSelection);
  Tap("BackButton");
  engine.RunFrame();
  EXPECT_EQ(GameSettings::enviornmentSelected, Enviornments::City);
  EXPECT_FALSE(Interactable("SelectButton"));
}

}  // namespace
