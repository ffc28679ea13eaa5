// The three older level maps as the game builds them: their repairs of the saved keys on a fresh
// store, pages, locks, the series map's play button and the races they start, and the older mode
// screen in front of the series map.
#include <gmock/gmock.h>

#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "levels/level_controller.h"
#include "levels/levels_script.h"
#include "levels/levels_script2.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/ui/clipped_sprite.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_button.h"
#include "tests/menus/menus_fixture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

class LevelMapsTest : public MenusTest {
 protected:
  LevelMapsTest() {
    // The races and the older menu stand in empty: their loads are all these tests look at.
    for (const char* stub : {scene_names::kOlderRace, scene_names::kOlderRaceRoad, scene_names::kPlayScreen, scene_names::kMenu}) {
      // The pointer is captured by value because the builder can run long after this loop variable
      // is gone, when a test triggers the load.
      engine.StandInScene(stub, [stub] { GameObject::Create(std::string(stub) + " stand-in"); });
    }
  }

  // Returns a reference, so there is nothing to hand back when the lookup fails. ASSERT macros
  // cannot be used in a function that returns a value, so a throw ends the test instead.
  template <class T>
  static T& The(const char* object) {
    GameObject* found = GameObject::Find(object);
    EXPECT_NE(found, nullptr) << object;
    T* component = found ? found->GetComponent<T>() : nullptr;
    if (!component) throw std::runtime_error(std::string("no such component on ") + object);
    return *component;
  }
  // A missing object counts as not enabled. One that is found must carry a SpriteButton, as the
  // component is used unchecked.
  static bool ToolkitButtonOn(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    return object && object->GetComponent<engine::SpriteButton>()->enabled();
  }
  static Vector3 WorldAt(const std::string& name) { return GameObject::Find(name)->transform().position(); }
  static Vector3 LocalAt(const std::string& name) { return GameObject::Find(name)->transform().localPosition(); }
  // Taps and lets the end of the frame pass, then a few frames more for a background load.
  void TapAndSettle(const std::string& name) {
    Tap(name);
    engine.RunFrames(5);
  }
};

// --- the tile map ----------------------------------------------------------------------------

TEST_F(LevelMapsTest, OnAFreshStoreTheTileMapOpensLevelOneOnly) {
  // A stale value in the static field: reading 1 afterwards proves that opening the map overwrote
  // it.
  LevelsScript::Level = 5;
  Open(scene_names::kLevelsTiles);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
  EXPECT_EQ(LevelsScript::Level, 1);
  // The lower-case objects are the locks over the tiles of the same number, so a hidden one means
  // an open level.
  EXPECT_FALSE(Shown("l1"));
  for (int n = 2; n <= 8; ++n) EXPECT_TRUE(Shown("l" + std::to_string(n))) << n;
  EXPECT_FALSE(The<LevelsScript>("LevelsScript").btnPress);
}

TEST_F(LevelMapsTest, TheTilesFlyInAlongTheirTableInWorldSpace) {
  engine.LoadSceneNow(scene_names::kLevelsTiles);
  // Shifted before the entrance starts: world targets must not follow their parent.
  GameObject::Find("Tiles")->transform().SetLocalPosition({1.5f, -0.5f, 5});
  struct Case {
    const char* tile;
    bool sideways;  // the first move is along x, else along y
    float first;    // its target
    float x, y;     // where the tile ends
  };
  // L2, L3, L6 and L7 keep the x the scene gave them, which moves with the parent: L2 ends at
  // -0.927 + 1.5 = 0.573. Their y is a world target and takes no share of the parent's -0.5: L2
  // goes to -1.1 first and then settles at 0.445.
  const Case cases[] = {
      {"L1", true, -2.84f, -2.84f, 0.44f},    {"L2", false, -1.1f, -0.927f + 1.5f, 0.445f},
      {"L3", false, -1.1f, 0.987f + 1.5f, 0.445f}, {"L4", true, 2.9f, 2.9f, 0.44f},
      {"L5", true, -2.84f, -2.84f, -1.16f},   {"L6", false, 0.445f, -0.927f + 1.5f, -1.15f},
      {"L7", false, 0.445f, 0.987f + 1.5f, -1.15f}, {"L8", true, 2.9f, 2.9f, -1.16f},
  };
  std::vector<Vector3> starts;
  // Taken after the parent was shifted, so the one-axis check below compares world positions from
  // the same layout.
  for (const Case& c : cases) starts.push_back(WorldAt(c.tile));
  engine.RunFor(0.98);  // the first moves end at 1 s, easing out to a stop
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Vector3 at = WorldAt(c.tile);
    EXPECT_NEAR(c.sideways ? at.x : at.y, c.first, 0.05f) << c.tile;
    EXPECT_FLOAT_EQ(c.sideways ? at.y : at.x, c.sideways ? starts[i].y : starts[i].x) << c.tile << " one axis only";
  }
  // 0.98 s + 0.6 s = 1.58 s, past the end of the settles at 1.5 s, hence the much tighter
  // tolerance from here on.
  engine.RunFor(0.6);  // the 0.5 s settles
  for (const Case& c : cases) {
    const Vector3 at = WorldAt(c.tile);
    EXPECT_NEAR(at.x, c.x, 1e-3f) << c.tile;
    EXPECT_NEAR(at.y, c.y, 1e-3f) << c.tile;
  }
}

TEST_F(LevelMapsTest, AnOpenTileSavesItsLevelAndLoadsThePlayScreenAtOnce) {
  PlayerPrefs::SetInt("Level", 3);
  Open(scene_names::kLevelsTiles);
  // Lets the entrance finish, so the tiles are at rest when they are tapped.
  engine.RunFor(1.6);
  EXPECT_FALSE(Shown("l3"));
  EXPECT_TRUE(Shown("l4"));
  Tap("L4");
  EXPECT_EQ(scene(), scene_names::kLevelsTiles) << "above \"Level\"";
  // A refused tap must not save anything either.
  EXPECT_FALSE(PlayerPrefs::HasKey("levelConditions"));

  The<LevelsScript>("LevelsScript").btnPress = true;
  Tap("L2");
  EXPECT_EQ(scene(), scene_names::kLevelsTiles) << "btnPress blocks";
  The<LevelsScript>("LevelsScript").btnPress = false;

  // Raw input and a single frame, so that the save and the load are both pinned to the frame of
  // the tap.
  input->Tap("L3");
  engine.RunFrame();
  EXPECT_EQ(PlayerPrefs::GetInt("levelConditions"), 3);
  EXPECT_EQ(scene(), scene_names::kPlayScreen) << "in the frame of the tap";
}

TEST_F(LevelMapsTest, ASavedLevelBeyondTheTilesOpensThemAll) {
  PlayerPrefs::SetInt("Level", 12);
  engine::LogCapture log{true};
  Open(scene_names::kLevelsTiles);
  for (int n = 1; n <= 8; ++n) EXPECT_FALSE(Shown("l" + std::to_string(n))) << n;
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 12) << "the saved level stands";
  // The stored value goes to the log on a line of its own.
  std::vector<std::string> lines;
  // Split into lines so that the match is on a whole line: "debug: 120" or a longer message
  // containing the text would not pass.
  std::istringstream text(log.text());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  EXPECT_THAT(lines, testing::Contains("debug: 12")) << log.text();
}

TEST_F(LevelMapsTest, HoldingTheBackKeyOnEitherTileMapLoadsTheMenu) {
  for (const char* map : {scene_names::kLevelsTiles, scene_names::kLevelsPages}) {
    Open(map);
    input->KeyDown(engine::KeyCode::Escape);
    engine.RunFrames(2);
    EXPECT_EQ(scene(), scene_names::kMenu) << map;
    // Released before the next round, or the second map would open with the key already held.
    input->KeyUp(engine::KeyCode::Escape);
    engine.RunFrame();
  }
}

// --- the paged map ---------------------------------------------------------------------------

TEST_F(LevelMapsTest, OnAFreshStoreThePagedMapOpensOnItsFirstPageWithLeftDisabled) {
  // Capturing starts before the map opens, since the lines checked below are written while it
  // opens.
  engine::LogCapture log{true};
  Open(scene_names::kLevelsPages);
  const auto& pages = The<LevelsScript2>("LevelsScript2");
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("levelConditions"), 1);
  // Pages count from 0 and levels from 1, so the repaired level 1 is page 0.
  EXPECT_EQ(pages.rightCounter, 0);
  // The two check flags run opposite to the buttons: true means that the button on that side is
  // disabled.
  EXPECT_TRUE(pages.btnLCheck);
  EXPECT_FALSE(pages.btnRCheck);
  EXPECT_FALSE(ToolkitButtonOn("Left"));
  EXPECT_TRUE(ToolkitButtonOn("Right"));
  EXPECT_TRUE(Shown("Page0"));
  EXPECT_FALSE(Shown("Page1"));
  EXPECT_FALSE(Shown("Lock0"));
  EXPECT_TRUE(log.Contains("debug: first0")) << log.text();
  EXPECT_TRUE(log.Contains("debug: sec"));
  EXPECT_TRUE(log.Contains("debug: Level1"));

  engine.RunFor(1.5);
  EXPECT_NEAR(LocalAt("story0").x, -1.526547f, 1e-4f);
  const Vector3 screen = LocalAt("screen0");
  EXPECT_NEAR(screen.x, -2.279404f, 1e-4f);
  EXPECT_NEAR(screen.y, 0.69f, 1e-4f);
  const Vector3 ok = LocalAt("Ok0");
  EXPECT_NEAR(ok.x, -1.19f, 1e-4f);
  EXPECT_NEAR(ok.y, -1.26f, 1e-4f);
}

TEST_F(LevelMapsTest, TheSavedLevelToPlayPicksThePagedMapsOpeningPage) {
  struct Case {
    int levelConditions;
    int page;  // shown, -1 none
    bool left, right;  // the paging buttons enabled
  };
  // The page is the saved level less one: 8 opens page 7, the last, with Right disabled, and 4
  // opens page 3 with both buttons enabled. 9 and -2 match no page, so none is shown and neither
  // end is recognised, which leaves both buttons enabled.
  const Case cases[] = {{8, 7, true, false}, {9, -1, true, true}, {4, 3, true, true}, {-2, -1, true, true}};
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("levelConditions", c.levelConditions);
    Open(scene_names::kLevelsPages);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(Shown("Page" + std::to_string(n)), n == c.page) << c.levelConditions << " page " << n;
    EXPECT_EQ(ToolkitButtonOn("Left"), c.left) << c.levelConditions;
    EXPECT_EQ(ToolkitButtonOn("Right"), c.right) << c.levelConditions;
    EXPECT_EQ(The<LevelsScript2>("LevelsScript2").btnRCheck, !c.right) << c.levelConditions;
  }
}

TEST_F(LevelMapsTest, APageIsLockedFromTheSavedLevelOnAndPagingFollowsItsEnds) {
  PlayerPrefs::SetInt("Level", 3);
  Open(scene_names::kLevelsPages);
  const auto& pages = The<LevelsScript2>("LevelsScript2");
  const auto lockedPages = [] {
    std::vector<int> shown;
    for (int n = 0; n < 8; ++n) {
      if (Shown("Lock" + std::to_string(n))) shown.push_back(n);
    }
    return shown;
  };
  for (int page = 1; page <= 7; ++page) {
    Tap("Right");
    ASSERT_EQ(pages.rightCounter, page);
    // Page n holds level n + 1, so with "Level" at 3 pages 0 to 2 are open and page 3, level 4, is
    // the first locked one. Only the current page shows its lock: on page 5 the list is {5}, not
    // {3, 4, 5}.
    EXPECT_EQ(lockedPages(), page >= 3 ? std::vector<int>{page} : std::vector<int>{}) << "page " << page;
    EXPECT_TRUE(ToolkitButtonOn("Left"));
  }
  EXPECT_FALSE(ToolkitButtonOn("Right")) << "the last page";
  // A tap on the disabled button must not move the counter past the last page.
  Tap("Right");
  EXPECT_EQ(pages.rightCounter, 7);

  engine.RunFor(1.5);
  EXPECT_NEAR(LocalAt("story6").x, 6.91f, 1e-3f) << "the page before has left";
  Tap("Left");
  EXPECT_EQ(pages.rightCounter, 6);
  EXPECT_EQ(lockedPages(), std::vector<int>{6});
  EXPECT_TRUE(ToolkitButtonOn("Right"));
  engine.RunFor(1.5);
  EXPECT_NEAR(LocalAt("story6").x, -1.526547f, 1e-4f) << "and comes back";
  // Page 7 was just left, so its button should have slid to its parked place, as story6 did on the
  // way forward.
  const Vector3 ok = LocalAt("Ok7");
  EXPECT_NEAR(ok.x, 1.62f, 1e-3f);
  EXPECT_NEAR(ok.y, -4.33f, 1e-3f);
  for (int page = 5; page >= 0; --page) Tap("Left");
  EXPECT_EQ(pages.rightCounter, 0);
  EXPECT_FALSE(ToolkitButtonOn("Left"));
}

TEST_F(LevelMapsTest, APageLevelLoadsThePlayScreenInTheBackgroundBehindAFillingBar) {
  PlayerPrefs::SetInt("Level", 2);
  Open(scene_names::kLevelsPages);
  engine.RunFor(1.5);
  // Two steps from page 1, which the saved level 2 does not choose by itself: the missing
  // "levelConditions" key is repaired to 1, so the map opens on page 0 and lands on page 2, level
  // 3.
  Tap("Right");
  Tap("Right");
  engine.RunFor(1.5);
  Tap("Ok2");
  EXPECT_FALSE(Shown("LoadingMenu")) << "level 3 is above \"Level\"";
  Tap("Left");
  engine.RunFor(1.5);

  input->Tap("Ok1");
  engine.RunFrame();
  EXPECT_EQ(PlayerPrefs::GetInt("levelConditions"), 2);
  EXPECT_TRUE(Shown("LoadingMenu"));
  const auto& fill = The<engine::ClippedSprite>("Filling");
  // Below any real width, so a bar that starts at 0 passes the first comparison.
  float last = -1;
  while (scene() == scene_names::kLevelsPages) {
    // Fatal also because the loop ends only with the scene: a load that stalls with a still bar
    // stops the test here instead of spinning forever.
    ASSERT_GT(fill.clipRect.width, last) << "the bar grows every frame of the load";
    EXPECT_EQ(fill.clipRect.height, 1);
    last = fill.clipRect.width;
    engine.RunFrame();
  }
  EXPECT_GT(last, 0.5f);
  EXPECT_EQ(scene(), scene_names::kPlayScreen);
}

TEST_F(LevelMapsTest, MapsOpenedFromAPausedRaceBringTimeAndSoundBack) {
  for (const char* map : {scene_names::kLevelsPages, scene_names::kLevelsSeries}) {
    engine::Time::SetTimeScale(0);
    engine::AudioListener::SetPause(true);
    // A different orientation from the one expected below, so that LandscapeLeft can only come
    // from the map.
    engine::Device::SetOrientation(engine::ScreenOrientation::Portrait);
    engine.Build([] {
      GameObject& music = GameObject::Create("BgSound");
      music.AddComponent<engine::AudioSource>().SetVolume(0.2f);
      // The music has to survive the load of the map, as it is found again by name afterwards.
      engine::DontDestroyOnLoad(music);
    });
    Open(map);
    EXPECT_EQ(engine::Time::timeScale(), 1) << map;
    EXPECT_FALSE(engine::AudioListener::pause()) << map;
    GameObject* music = GameObject::Find("BgSound");
    ASSERT_NE(music, nullptr);
    const bool series = std::string(map) == scene_names::kLevelsSeries;
    // Only the series map raises the volume from 0.2 to 1; the paged map leaves it alone.
    EXPECT_FLOAT_EQ(music->GetComponent<engine::AudioSource>()->volume(), series ? 1.0f : 0.2f) << map;
    if (!series) {
      EXPECT_EQ(engine::Device::orientation(), engine::ScreenOrientation::LandscapeLeft);
    }
    // It survives scene loads, so without this the next round would have two objects named
    // "BgSound" and could find the old one.
    engine::Destroy(*music);
  }
}

// --- the series map --------------------------------------------------------------------------

TEST_F(LevelMapsTest, OnAFreshStoreTheSeriesMapShowsPageOneOfTheSeriesOfTheDriveMode) {
  // Only a mode of exactly 1 shows the normal series. The 1.5 covers a value between the two,
  // which falls to the rage series.
  for (float mode : {1.0f, 2.0f, 1.5f}) {
    Reset();
    GameManager::Instance().mode = mode;
    Open(scene_names::kLevelsSeries);
    for (const char* key : {"Level", "levelConditions", "Level1", "levelConditions1"}) {
      EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
    }
    const bool first = mode == 1.0f;
    EXPECT_EQ(Shown("NormalMap"), first) << mode;
    EXPECT_EQ(Shown("RageMap"), !first) << mode;
    const auto& map = The<LevelController>("LevelController");
    // This counter starts at 1, unlike the position and lock arrays: page 1 rests at pos[0], and
    // level 1 has levelsLock[0].
    EXPECT_EQ(map.levelCounter, 1);
    EXPECT_FALSE(map.levelsLock[0]->activeSelf());
    EXPECT_TRUE(map.levelsLock[1]->activeSelf());
    // The locks of both series are set whichever map is shown.
    EXPECT_FALSE(map.levelsLock1[0]->activeSelf());
    EXPECT_TRUE(map.levelsLock1[1]->activeSelf());
    engine.RunFor(0.7);
    EXPECT_FLOAT_EQ(LocalAt(first ? "NormalMap" : "RageMap").x, map.pos[0].x);
  }
}

TEST_F(LevelMapsTest, TheSeriesMapOpensOnPageTwoFromLevelSixAndEitherArrowReturnsToPageOne) {
  // With two pages, Next from the second wraps round to the first, the same place Back leads to.
  for (const char* arrow : {"NextButton", "BackButton"}) {
    PlayerPrefs::SetInt("levelConditions", 6);
    Open(scene_names::kLevelsSeries);
    const auto& map = The<LevelController>("LevelController");
    EXPECT_EQ(map.levelCounter, 2);
    engine.RunFor(0.7);
    EXPECT_FLOAT_EQ(LocalAt("NormalMap").x, map.pos[1].x);

    Tap(arrow);
    EXPECT_EQ(map.levelCounter, 1) << arrow;
    engine.RunFor(0.7);
    EXPECT_FLOAT_EQ(LocalAt("NormalMap").x, map.pos[0].x) << arrow;
  }
}

TEST_F(LevelMapsTest, ThePlayButtonIsFaintAndInertUntilAnOpenLevelIsChosen) {
  PlayerPrefs::SetInt("Level", 3);
  Open(scene_names::kLevelsSeries);
  const auto& map = The<LevelController>("LevelController");
  const auto& face = The<engine::Sprite>("PlayButton");
  // About 0.196, roughly a fifth of full opacity.
  EXPECT_FLOAT_EQ(face.color.a, 50.0f / 255.0f);
  EXPECT_FALSE(ToolkitButtonOn("PlayButton"));
  TapAndSettle("PlayButton");
  EXPECT_EQ(scene(), scene_names::kLevelsSeries);
  EXPECT_FALSE(Shown("LoadingMenu"));

  Tap("Level4");
  // -1 stands for no level chosen, and a refused tap leaves it so.
  EXPECT_EQ(map.playIt, -1) << "above \"Level\"";
  EXPECT_FALSE(ToolkitButtonOn("PlayButton"));

  Tap("Level3");
  EXPECT_EQ(map.playIt, 3);
  EXPECT_EQ(face.color, engine::Color::white());
  EXPECT_TRUE(ToolkitButtonOn("PlayButton"));
  Tap("Level2");
  // Choosing level 2 must light index 1 and also put out the frame of level 3, chosen just before.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(map.levelsHighliter[static_cast<std::size_t>(i)]->activeSelf(), i == 1) << i;
}

TEST_F(LevelMapsTest, PlaySavesTheLevelOfItsSeriesAndLoadsItsRaceInTheBackground) {
  struct Case {
    float mode;
    const char* unlocked;
    const char* toPlay;
    const char* race;
  };
  // The mode decides all three together: the key that unlocks, the key that records the level to
  // play, and the race that loads.
  const Case cases[] = {{1.0f, "Level", "levelConditions", scene_names::kOlderRace},
                        {2.0f, "Level1", "levelConditions1", scene_names::kOlderRaceRoad}};
  for (const Case& c : cases) {
    Reset();
    GameManager::Instance().mode = c.mode;
    PlayerPrefs::SetInt(c.unlocked, 7);
    Open(scene_names::kLevelsSeries);
    auto& map = The<LevelController>("LevelController");
    // Level 7 lies on the second page, so the map has to turn and finish its slide before the tap.
    Tap("NextButton");
    engine.RunFor(0.7);
    Tap("Level7");
    input->Tap("PlayButton");
    engine.RunFrame();
    EXPECT_EQ(PlayerPrefs::GetInt(c.toPlay), 7) << c.race;
    EXPECT_TRUE(map.btnPress);
    EXPECT_TRUE(Shown("LoadingMenu"));
    EXPECT_FALSE(Shown("Depth"));
    EXPECT_EQ(scene(), scene_names::kLevelsSeries) << "in the background: not in the frame of the tap";

    // Loading: levels, play and the menu are ignored.
    map.OnButtonClick(2);
    map.GotoMenu();
    map.PlayButton();
    // The ignored OnButtonClick(2) would have changed the choice to 2 and lit frames[1]. Level 7
    // and its frames[6] must stand.
    EXPECT_EQ(map.playIt, 7);
    const auto& frames = c.mode == 1.0f ? map.levelsHighliter : map.levelsHighliter1;
    EXPECT_TRUE(frames[6]->activeSelf()) << c.race;
    EXPECT_FALSE(frames[1]->activeSelf()) << c.race;
    // The load completes in these frames and replaces the scene, so map and frames must not be
    // used after this line.
    engine.RunFrames(5);
    EXPECT_EQ(scene(), c.race);
  }
}

TEST_F(LevelMapsTest, SavedLevelsBeyondTheMapOpenEveryLevelAndNothingMore) {
  PlayerPrefs::SetInt("Level", 12);
  // The largest 32-bit int. Adding one to it would overflow, so this also covers any arithmetic
  // done on the saved level while the locks are set.
  PlayerPrefs::SetInt("Level1", 2147483647);
  Open(scene_names::kLevelsSeries);
  auto& map = The<LevelController>("LevelController");
  for (const auto* locks : {&map.levelsLock, &map.levelsLock1}) {
    for (const auto& lock : *locks) EXPECT_FALSE(lock->activeSelf());
  }
  // Called directly, as the map has no tile for level 12. The saved level permits it, so it is
  // accepted, yet there is no frame to light.
  map.OnButtonClick(12);
  EXPECT_EQ(map.playIt, 12);
  for (const auto& frame : map.levelsHighliter) EXPECT_FALSE(frame->activeSelf());
  // A normal choice must still work after one that had no frame: level 5 lights index 4.
  Tap("Level5");
  EXPECT_TRUE(map.levelsHighliter[4]->activeSelf());
}

TEST_F(LevelMapsTest, APlayCallWithNoLevelChosenStartsNothing) {
  Open(scene_names::kLevelsSeries);
  auto& map = The<LevelController>("LevelController");
  // Goes past the disabled button on screen, so the method's own check for a missing choice is
  // what is tested.
  map.PlayButton();
  engine.RunFrames(5);
  EXPECT_FALSE(map.btnPress);
  EXPECT_EQ(PlayerPrefs::GetInt("levelConditions"), 1) << "no -1 saved as the level to play";
  EXPECT_EQ(scene(), scene_names::kLevelsSeries);
}

TEST_F(LevelMapsTest, TheSeriesMenuButtonLeadsToTheOlderModeScreenWhichLeadsBack) {
  Open(scene_names::kLevelsSeries);
  Tap("MenuButton");
  ASSERT_EQ(scene(), scene_names::kOlderModeSelection);

  struct Case {
    const char* button;
    float mode;
    RaceModes race;
  };
  // Rage comes first so that Normal has to change both values back, rather than match what was
  // already set.
  for (const Case& c : {Case{"RageButton", 2.0f, RaceModes::Rage}, Case{"NormalButton", 1.0f, RaceModes::Normal}}) {
    Open(scene_names::kOlderModeSelection);
    Tap(c.button);
    EXPECT_FLOAT_EQ(GameManager::Instance().mode, c.mode) << c.button;
    EXPECT_EQ(GameSettings::raceMode, c.race) << c.button;
    ASSERT_EQ(scene(), scene_names::kLevelsSeries) << c.button;
    // The scene has already changed here, but the choice between the two maps is checked only
    // after the new scene has had a frame.
    engine.RunFrame();
    EXPECT_EQ(Shown("RageMap"), c.race == RaceModes::Rage) << c.button;
  }
  Open(scene_names::kOlderModeSelection);
  Tap("BackButton");
  EXPECT_EQ(scene(), scene_names::kMenu);
}

}  // namespace
