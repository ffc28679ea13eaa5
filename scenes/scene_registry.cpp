#include "scenes/scene_registry.h"

#include "core/scene_names.h"
#include "scenes/boot_scene.h"
#include "scenes/main_menu_placeholder.h"
#include "scenes/race/older_race_scene.h"
#include "scenes/race/qa_bike_ai.h"
#include "scenes/race/race_scene.h"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
  engine.RegisterScene(scene_names::kBoot, 0, BuildBoot);
  engine.RegisterScene(scene_names::kMainMenu, 1, BuildMainMenuPlaceholder);
  for (const RaceSceneEntry& race : RaceScenes()) {
    engine.RegisterScene(race.name, race.buildIndex, [spec = race.spec] { BuildRaceScene(spec); });
  }
  engine.RegisterScene(kQaBikeAiScene, kQaBikeAiIndex, BuildQaBikeAi);
  engine.RegisterScene(scene_names::kOlderRace, kOlderRaceIndex, [] { BuildOlderRaceScene(RaceModes::Normal); });
  engine.RegisterScene(scene_names::kOlderRaceRoad, kOlderRaceRoadIndex, [] { BuildOlderRaceScene(RaceModes::Rage); });
}

}  // namespace scenes
