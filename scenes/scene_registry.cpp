/*
 * Ties each scene name to a build index and a function that builds the scene, and starts the run
 * from that. Lookups and registration both walk the same static table, so a scene added there
 * reaches both. Race rows take their builder from the race list, matched by name while the table
 * is being filled. At startup, registration has to come before the first load, which finds its
 * scene by name.
 */
#include "scenes/scene_registry.h"

#include <stdexcept>
#include <string>

#include "core/scene_names.h"
#include "scenes/boot_scene.h"
#include "scenes/menus/bike_shop_scene.h"
#include "scenes/menus/enviornment_select_scene.h"
#include "scenes/menus/garage_scene.h"
#include "scenes/menus/level_map_scenes.h"
#include "scenes/menus/levels_selection_scene.h"
#include "scenes/menus/main_menu_scene.h"
#include "scenes/menus/mode_selection_scene.h"
#include "scenes/menus/older_menu_scenes.h"
#include "scenes/menus/test_menu_scene.h"
#include "scenes/race/older_race_scene.h"
#include "scenes/race/qa_bike_ai.h"
#include "scenes/race/race_scene.h"

namespace scenes {
namespace {

// Runs during the table's initialisation, so a name missing from RaceScenes() throws out of the
// first SceneTable() call, not when the race is loaded.
engine::SceneManager::Builder Race(std::string_view name) {
  for (const RaceSceneEntry& race : RaceScenes()) {
    // The closure keeps its own copy of the setup, because it runs long after this loop has ended.
    if (name == race.name) return [setup = race.setup] { BuildRaceScene(setup); };
  }
  throw std::out_of_range("no race scene \"" + std::string(name) + "\"");
}

}  // namespace

const std::vector<SceneRow>& SceneTable() {
  static const std::vector<SceneRow> table = {
      {scene_names::kBoot, 0, BuildBoot},
      {scene_names::kMainMenu, 1, BuildMainMenu},
      {scene_names::kModeSelection, 2, BuildModeSelection},
      {scene_names::kEnviornmentSelect, 3, BuildEnviornmentSelect},
      {scene_names::kLevelsSelection, 4, BuildLevelsSelection},
      {scene_names::kGarage, 5, BuildGarage},
      {kTestMenu, 6, BuildTestMenu},
      {scene_names::kMenu, 7, BuildOlderMenu},
      {scene_names::kMenuAnimated, 8, BuildAnimatedMenu},
      {scene_names::kBikeShop, 9, BuildBikeShop},
      {scene_names::kNormalDesert, 10, Race(scene_names::kNormalDesert)},
      {scene_names::kNormalSnow, 11, Race(scene_names::kNormalSnow)},
      {scene_names::kNormalCity, 12, Race(scene_names::kNormalCity)},
      {scene_names::kRageDesert, 13, Race(scene_names::kRageDesert)},
      {scene_names::kRageSnow, 14, Race(scene_names::kRageSnow)},
      {scene_names::kRageCity, 15, Race(scene_names::kRageCity)},
      {scene_names::kOlderRace, 16, [] { BuildOlderRaceScene(RaceModes::Normal); }},
      {scene_names::kOlderRaceRoad, 17, [] { BuildOlderRaceScene(RaceModes::Rage); }},
      {scene_names::kOlderModeSelection, 18, BuildOlderModeSelection},
      {scene_names::kLevelsTiles, 19, BuildLevelsTiles},
      {scene_names::kLevelsPages, 20, BuildLevelsPages},
      {scene_names::kLevelsSeries, 21, BuildLevelsSeries},
      // The first series' race: it rides the level "levelConditions" holds, as both tile maps save it.
      {scene_names::kPlayScreen, 22, [] { BuildOlderRaceScene(RaceModes::Normal); }},
      // For QA runs, far from the game's own indices: no menu leads here.
      {kQaBikeAiScene, 900, BuildQaBikeAi},
  };
  return table;
}

int BuildIndexOf(std::string_view name) {
  for (const SceneRow& row : SceneTable()) {
    // Returns the stored index, not the row's position: the QA row is the 24th but yields 900.
    if (name == row.name) return row.buildIndex;
  }
  throw std::out_of_range("no scene \"" + std::string(name) + "\" in the scene table");
}

void RegisterAll(engine::Engine& engine) {
  // If a row throws, the rows before it stay registered, as nothing here undoes them.
  for (const SceneRow& row : SceneTable()) engine.RegisterScene(row.name, row.buildIndex, row.build);
}

void LoadFirstScene(engine::Engine& engine, std::string_view name) {
  // The services must exist before the scene's own objects are built, hence this step precedes the
  // load.
  if (name != scene_names::kBoot) engine.Build([] { BuildServices(StartedIn::AnotherScene); });
  engine.LoadSceneNow(name);
}

}  // namespace scenes
