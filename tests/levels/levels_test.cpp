// The level locks, the race scene of each mode and environment, the level screen's 4 s load,
// the test menu and the current-level label.
#include <map>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "levels/assign_current_level.h"
#include "levels/level_details.h"
#include "levels/level_selection_controller.h"
#include "levels/menu_controller.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "tests/levels/levels_fixture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Plain pointers to what MakeLevelButton built. The engine owns the objects, so none of these may
// be used once the button's object is destroyed.
struct LevelButton {
  GameObject* object;
  LevelDetails* details;
  engine::Button* button;
  GameObject* lock;
  GameObject* frame;
};

// A level button as the level screen makes it, built (and so enabled) now.
LevelButton MakeLevelButton(engine::Engine& engine, int levelIndex) {
  LevelButton made{};
  // The fields are filled inside the lambda so that LevelDetails already has its index, lock and
  // frame when it is enabled. That is the moment it reads the saved keys.
  engine.Build([&] {
    made.object = &GameObject::Create("Level" + std::to_string(levelIndex + 1));
    made.button = &made.object->AddComponent<engine::Button>();
    made.lock = &GameObject::Create("Lock", &made.object->transform());
    made.frame = &GameObject::Create("Selected", &made.object->transform());
    made.details = &made.object->AddComponent<LevelDetails>();
    made.details->levelIndex = levelIndex;
    made.details->lockSprite = made.lock;
    made.details->selectionImage = made.frame;
  });
  return made;
}

// The key looked up is the mode, the environment and the 1-based number of the level before. That
// number equals the button's own 0-based index: button 1 in Normal and Desert asks for
// "NormalDesert1", button 9 in Rage and City for "RageCity9". Button 0 has no level before it and
// is open on an empty store. A stored 0 counts the same as a missing key.
TEST_F(LevelsTest, ALevelOpensOnceTheOneBeforeIsWonInTheSameModeAndEnvironment) {
  struct Case {
    RaceModes mode;
    Enviornments environment;
    std::map<std::string, int> saved;
    int levelIndex;
    bool open;
  };
  const Case cases[] = {
      {RaceModes::Normal, Enviornments::Desert, {}, 0, true},  // level 1, fresh install
      {RaceModes::Rage, Enviornments::City, {}, 0, true},
      {RaceModes::Normal, Enviornments::Desert, {}, 1, false},
      {RaceModes::Normal, Enviornments::Desert, {{"NormalDesert1", 1}}, 1, true},
      {RaceModes::Normal, Enviornments::Desert, {{"NormalDesert1", 0}}, 1, false},
      {RaceModes::Rage, Enviornments::Desert, {{"NormalDesert1", 1}}, 1, false},   // another mode
      {RaceModes::Normal, Enviornments::Snow, {{"NormalDesert1", 1}}, 1, false},   // another environment
      {RaceModes::Normal, Enviornments::Desert, {{"NormalDesert1", 1}}, 2, false}, // level 3 needs level 2
      {RaceModes::Rage, Enviornments::City, {{"RageCity9", 1}}, 9, true},
  };
  for (const Case& c : cases) {
    // Clears the keys of the case before. It has to come first, because it also resets the mode
    // and environment set on the next lines, and the button must be built last, because it reads
    // them all on being enabled.
    Reset();
    GameSettings::raceMode = c.mode;
    GameSettings::enviornmentSelected = c.environment;
    for (const auto& [key, value] : c.saved) PlayerPrefs::SetInt(key, value);
    const LevelButton level = MakeLevelButton(engine, c.levelIndex);
    const std::string what = ToString(c.mode) + ToString(c.environment) + " button " + std::to_string(c.levelIndex);
    EXPECT_EQ(level.button->interactable, c.open) << what;
    EXPECT_EQ(level.lock->activeSelf(), !c.open) << what;
    // The selection frame is hidden on a new button whether the level is locked or open; it shows
    // only after a choice.
    EXPECT_FALSE(level.frame->activeSelf()) << what;
    // All cases share one engine, so each button is removed before the next one is built.
    engine::Destroy(*level.object);
  }
}

// Nothing here sets a mode or environment, so the test relies on the reset settings standing at
// Normal and Desert for "NormalDesert1" to be the key of button 1.
TEST_F(LevelsTest, TheLockIsReadAgainEachTimeTheButtonIsEnabled) {
  const LevelButton level = MakeLevelButton(engine, 1);
  ASSERT_FALSE(level.button->interactable);
  PlayerPrefs::SetInt("NormalDesert1", 1);
  // Switching the object off and on enables its components again, which makes LevelDetails repeat
  // its check with the key saved since the first one.
  level.object->SetActive(false);
  level.object->SetActive(true);
  EXPECT_TRUE(level.button->interactable);
  EXPECT_FALSE(level.lock->activeSelf());
}

TEST_F(LevelsTest, EachModeAndEnvironmentHasItsRaceScene) {
  struct Case {
    RaceModes mode;
    Enviornments environment;
    const char* scene;
  };
  const Case cases[] = {
      {RaceModes::Normal, Enviornments::Desert, "5_GamplayDesert"},
      {RaceModes::Normal, Enviornments::Snow, "5_GamplaySnow"},
      {RaceModes::Normal, Enviornments::City, "5_Gamplay 2"},
      {RaceModes::Rage, Enviornments::Desert, "5_GamplayDesertRoad"},
      {RaceModes::Rage, Enviornments::Snow, "5_GamplaySnowRoad"},
      {RaceModes::Rage, Enviornments::City, "5_GamplayRoad 2"},
  };
  for (const Case& c : cases) {
    const char* scene = LevelSelectionController::RaceScene(c.mode, c.environment);
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(scene, c.scene);
  }
  // Numbers that match no enumerator give null instead of some default scene.
  // AnEnvironmentOutsideTheThreeLoadsNothing shows what the level screen does with that null.
  EXPECT_EQ(LevelSelectionController::RaceScene(RaceModes::Rage, static_cast<Enviornments>(3)), nullptr);
  EXPECT_EQ(LevelSelectionController::RaceScene(static_cast<RaceModes>(2), Enviornments::City), nullptr);
}

class LevelScreenTest : public LevelsTest {
 protected:
  LevelScreenTest() {
    // Walks through the six pairs: 0 to 2 are Normal and 3 to 5 are Rage, with i % 3 as the
    // environment. For example, i = 4 is Rage with environment 1 at build index 14. Stub keeps the
    // pointer it is given, so the name must outlive the registration.
    for (int i = 0; i < 6; ++i) Stub(LevelSelectionController::RaceScene(i < 3 ? RaceModes::Normal : RaceModes::Rage,
                                                                          static_cast<Enviornments>(i % 3)),
                                     10 + i);
    engine.RegisterScene(scene_names::kLevelsSelection, 4, [this] {
      // The builder runs on each load. Without this, the buttons of the earlier scene would stay
      // at the front and levels[2] would point to an object that is gone.
      levels.clear();
      GameObject& object = GameObject::Create("LevelsSelection");
      controller = &object.AddComponent<LevelSelectionController>();
      controller->loading = GameObject::Create("Loading");
      controller->loadingAd = GameObject::Create("LoadingAd");
      // Both covers start hidden, so a cover seen later was put up by SelectLevel.
      controller->loading->SetActive(false);
      controller->loadingAd->SetActive(false);
      for (int i = 0; i < 3; ++i) {
        GameObject& level = GameObject::Create("Level" + std::to_string(i + 1));
        level.AddComponent<engine::Button>();
        GameObject& frame = GameObject::Create("Selected", &level.transform());
        auto& details = level.AddComponent<LevelDetails>();
        details.levelIndex = i;
        details.selectionImage = frame;
        // The frame is given to the button's LevelDetails and also to the controller's list, in
        // level order, as the controller has to deal with the frames of the levels not chosen.
        controller->selectedSprites.emplace_back(frame);
        levels.push_back(&level);
      }
    });
    // Fills controller and levels before the test body starts.
    engine.LoadSceneNow(scene_names::kLevelsSelection);
  }

  LevelSelectionController* controller = nullptr;
  std::vector<GameObject*> levels;
};

TEST_F(LevelScreenTest, ALevelTapLoadsItsRaceFourSecondsLaterBehindTheCoverThatFitsTheNetwork) {
  struct Case {
    engine::NetworkReachability network;
    bool adCover;
  };
  const Case cases[] = {{engine::NetworkReachability::ReachableViaLocalAreaNetwork, true},
                        {engine::NetworkReachability::ReachableViaCarrierDataNetwork, true},
                        {engine::NetworkReachability::NotReachable, false}};
  for (const Case& c : cases) {
    // The case before ended in the race scene. Loading the level screen again also replaces
    // controller and levels, which pointed into the old one.
    engine.LoadSceneNow(scene_names::kLevelsSelection);
    // The network state must be set before the tap, since SelectLevel picks the cover from it.
    // Wi-Fi and mobile data both count as online.
    device().SetReachability(c.network);
    GameSettings::raceMode = RaceModes::Rage;
    GameSettings::enviornmentSelected = Enviornments::Snow;
    engine.RunFrame();
    const double tapped = engine.time();
    controller->SelectLevel(levels[2]);

    EXPECT_EQ(GameSettings::levelIndex, 3) << "1-based";
    EXPECT_TRUE(levels[2]->transform().Find("Selected")->gameObject().activeSelf());
    EXPECT_FALSE(levels[0]->transform().Find("Selected")->gameObject().activeSelf());
    EXPECT_EQ(controller->loadingAd->activeSelf(), c.adCover);
    EXPECT_EQ(controller->loading->activeSelf(), !c.adCover);
    // Subtracting the time already passed puts this check 3.95 s after the tap, and the next run
    // moves it to 4.05 s. The 4 s mark lies between them with about three frames to spare on
    // either side.
    engine.RunFor(3.95 - (engine.time() - tapped));
    EXPECT_EQ(scene(), scene_names::kLevelsSelection);
    engine.RunFor(0.1);
    EXPECT_EQ(scene(), scene_names::kRageSnow);
  }
}

// RaceScene has no scene for environment 7, yet the cover is raised all the same. It is the
// advertisement cover because the reset device counts as online. The 6 s run is well past the
// usual 4 s load.
TEST_F(LevelScreenTest, AnEnvironmentOutsideTheThreeLoadsNothing) {
  GameSettings::enviornmentSelected = static_cast<Enviornments>(7);
  controller->SelectLevel(levels[0]);
  engine.RunFor(6);
  EXPECT_EQ(scene(), scene_names::kLevelsSelection);
  EXPECT_TRUE(controller->loadingAd->activeSelf()) << "the screen stays behind its cover";
}

// The loading cover is a real object without LevelDetails, and null is no object at all. A valid
// tap stores at least 1 in levelIndex, so the 0 left by the reset proves that neither call got
// that far.
TEST_F(LevelScreenTest, AnObjectWithoutLevelDetailsIsIgnored) {
  controller->SelectLevel(controller->loading.get());
  controller->SelectLevel(nullptr);
  engine.RunFor(5);
  EXPECT_EQ(GameSettings::levelIndex, 0);
  EXPECT_EQ(scene(), scene_names::kLevelsSelection);
}

TEST_F(LevelsTest, TheTestMenuLoadsEveryMatchingEntryInTableOrder) {
  Stub("A", 7);
  Stub("B", 8);
  Stub("C", 9);
  MenuController* menu = nullptr;
  engine.Build([&] { menu = &GameObject::Create("TestMenu").AddComponent<MenuController>(); });
  // The third value is the build index, so these entries lead to the stubs A, B and C. A and C
  // share a mode and environment; B differs in the mode alone.
  menu->scenespecs = {{DriveMode::RAGE, ScenesEnvironment::SNOW, 7},
                      {DriveMode::NORMAL, ScenesEnvironment::SNOW, 8},
                      {DriveMode::RAGE, ScenesEnvironment::SNOW, 9}};

  struct Pick {
    int x;
    ScenesEnvironment envi;
  };
  // The order matters: each number out of range follows a valid one, so it shows that the earlier
  // choice is kept. 3 comes after 2 and leaves DESERT, and -1 comes after 1 and leaves SNOW.
  for (const Pick& p : {Pick{0, ScenesEnvironment::CITY}, Pick{2, ScenesEnvironment::DESERT}, Pick{3, ScenesEnvironment::DESERT},
                        Pick{1, ScenesEnvironment::SNOW}, Pick{-1, ScenesEnvironment::SNOW}}) {
    menu->SelectEnvironment(p.x);
    EXPECT_EQ(menu->envi, p.envi) << p.x;
  }
  menu->SelectDriveMode(1);
  // 5 is no drive mode, so the RAGE chosen by the line before stays.
  menu->SelectDriveMode(5);
  EXPECT_EQ(menu->driveMode, DriveMode::RAGE);

  menu->driveMode = DriveMode::NORMAL;
  menu->envi = ScenesEnvironment::DESERT;
  {
    // The inner block ends this capture before the second one begins, so the two starts are logged
    // apart.
    engine::LogCapture none;
    menu->StartGameButton();
    engine.RunFrame();
    EXPECT_EQ(none.text(), "");
    EXPECT_EQ(scene(), "") << "no entry matches: nothing loads";
  }

  menu->driveMode = DriveMode::RAGE;
  menu->envi = ScenesEnvironment::SNOW;
  engine::LogCapture log;
  menu->StartGameButton();
  // One line is logged for each matching entry, here the ones for 7 and 9. The scene changes only
  // in the next frame, which is why both requests are made before either takes effect.
  EXPECT_EQ(log.Count("RAGE SNOW"), 2) << log.text();
  engine.RunFrame();
  EXPECT_EQ(scene(), "C") << "both were asked for in order; the later request wins the frame";
}

TEST_F(LevelsTest, TheCurrentLevelLabelShowsTheSavedLevel) {
  for (int saved : {0, 7}) {
    // In the first pass the key is left out altogether, so the label must show 0 for a missing
    // key; in the second it must show the stored 7.
    if (saved) PlayerPrefs::SetInt("levelConditions", saved);
    engine::TextLabel* label = nullptr;
    engine.Build([&] {
      GameObject& object = GameObject::Create("CurrentLevel");
      label = &object.AddComponent<engine::TextLabel>();
      object.AddComponent<AssignCurrentLevel>();
    });
    // The label's text is checked after a frame, which gives AssignCurrentLevel time to write it.
    engine.RunFrame();
    EXPECT_EQ(label->text, std::to_string(saved));
  }
}

}  // namespace
