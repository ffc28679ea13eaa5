// The system overlay layer is the platform's own: no scene's camera draws it and no scene's
// object sits on it, so what the platform draws there (the ad network's card) can stand anywhere
// and never shows in a world view.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/statics.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/store/player_prefs.h"
#include "scenes/scene_registry.h"

namespace {

TEST(SceneCameras, NoSceneDrawsOrUsesTheSystemOverlayLayer) {
  engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
  statics::ResetAll();
  GameSettings::levelIndex = 1;
  {
    engine::Engine engine;
    scenes::RegisterAll(engine);
    for (const scenes::SceneRow& row : scenes::SceneTable()) {
      SCOPED_TRACE(row.name);
      engine.LoadSceneNow(row.name);
      engine.RunFrame();
      int cameras = 0;
      for (const engine::Camera* camera : engine.FindObjectsOfType<engine::Camera>(true)) {
        ++cameras;
        EXPECT_FALSE(camera->Renders(engine::kSystemOverlayLayer)) << camera->gameObject().name();
      }
      EXPECT_GT(cameras, 0);
      const engine::GameObject* onIt = engine.FirstObject(
          [](const engine::GameObject& o) { return o.layer() == engine::kSystemOverlayLayer; });
      EXPECT_EQ(onIt, nullptr) << onIt->name();
    }
  }
  engine::Device::Reset();
  statics::ResetAll();
  engine::PlayerPrefs::Use(nullptr);
}

}  // namespace
