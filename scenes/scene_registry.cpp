#include "scenes/scene_registry.h"

#include "core/scene_names.h"
#include "scenes/boot_scene.h"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
  engine.RegisterScene(scene_names::kBoot, 0, BuildBoot);
}

}  // namespace scenes
