#include "scenes/scene_registry.h"

#include "core/scene_names.h"
#include "scenes/boot_scene.h"
#include "scenes/menus/enviornment_select_scene.h"
#include "scenes/menus/garage_scene.h"
#include "scenes/menus/levels_selection_scene.h"
#include "scenes/menus/main_menu_scene.h"
#include "scenes/menus/mode_selection_scene.h"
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
  for (const RaceSceneEntry& race : RaceScenes()) {
    engine.RegisterScene(race.name, race.buildIndex, [setup = race.setup] { BuildRaceScene(setup); });
  }
  engine.RegisterScene(kQaBikeAiScene, kQaBikeAiIndex, BuildQaBikeAi);
  engine.RegisterScene(scene_names::kOlderRace, kOlderRaceIndex, [] { BuildOlderRaceScene(RaceModes::Normal); });
  engine.RegisterScene(scene_names::kOlderRaceRoad, kOlderRaceRoadIndex, [] { BuildOlderRaceScene(RaceModes::Rage); });
}

}  // namespace scenes
