#include "scenes/scene_registry.h"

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

void RegisterAll(engine::Engine& engine) {
  engine.RegisterScene(scene_names::kBoot, 0, BuildBoot);
  engine.RegisterScene(scene_names::kMainMenu, 1, BuildMainMenu);
  engine.RegisterScene(scene_names::kModeSelection, 2, BuildModeSelection);
  engine.RegisterScene(scene_names::kEnviornmentSelect, 3, BuildEnviornmentSelect);
  engine.RegisterScene(scene_names::kLevelsSelection, 4, BuildLevelsSelection);
  engine.RegisterScene(scene_names::kGarage, 5, BuildGarage);
  engine.RegisterScene(kTestMenu, 6, BuildTestMenu);
  engine.RegisterScene(scene_names::kMenu, 7, BuildOlderMenu);
  engine.RegisterScene(scene_names::kMenuAnimated, 8, BuildAnimatedMenu);
  engine.RegisterScene(scene_names::kBikeShop, 9, BuildBikeShop);
  for (const RaceSceneEntry& race : RaceScenes()) {
    engine.RegisterScene(race.name, race.buildIndex, [setup = race.setup] { BuildRaceScene(setup); });
  }
  engine.RegisterScene(kQaBikeAiScene, kQaBikeAiIndex, BuildQaBikeAi);
  engine.RegisterScene(scene_names::kOlderRace, kOlderRaceIndex, [] { BuildOlderRaceScene(RaceModes::Normal); });
  engine.RegisterScene(scene_names::kOlderRaceRoad, kOlderRaceRoadIndex, [] { BuildOlderRaceScene(RaceModes::Rage); });
  engine.RegisterScene(scene_names::kOlderModeSelection, kOlderModeSelectionIndex, BuildOlderModeSelection);
  engine.RegisterScene(scene_names::kLevelsTiles, kLevelsTilesIndex, BuildLevelsTiles);
  engine.RegisterScene(scene_names::kLevelsPages, kLevelsPagesIndex, BuildLevelsPages);
  engine.RegisterScene(scene_names::kLevelsSeries, kLevelsSeriesIndex, BuildLevelsSeries);
  // The first series' race: it rides the level "levelConditions" holds, as both tile maps save it.
  engine.RegisterScene(scene_names::kPlayScreen, kPlayScreenIndex, [] { BuildOlderRaceScene(RaceModes::Normal); });
}

void LoadFirstScene(engine::Engine& engine, std::string_view name) {
  if (name != scene_names::kBoot) engine.Build([] { BuildServices(StartedIn::AnotherScene); });
  engine.LoadSceneNow(name);
}

}  // namespace scenes
