// Every HUD and menu element stays whole on screen at any window shape, whether the scene was
// built at that size or the window was resized while it ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/scene_names.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "scenes/scene_registry.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

struct Size {
  int width, height;
};
const Size kSizes[] = {{800, 600}, {1280, 720}, {2560, 1080}, {1000, 700}};

// Larger than this (HUD units) is a backdrop, a veil or a plate meant to run past the edges.
constexpr float kScreenWide = 11.0f, kScreenHigh = 6.5f;
// A pop-up parked this far above or below the middle waits off screen on purpose.
constexpr float kParked = 9.0f;

class ScreenLayout : public testing::Test {
 protected:
  ScreenLayout() {
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    GameSettings::ResetForTests();
    GameManager::ResetForTests();
    scenes::RegisterAll(engine);
    engine.LoadSceneNow(scene_names::kBoot);  // the services the menus expect
    engine.RunFor(6.5);                       // and on to the menu, as the game goes
  }
  ~ScreenLayout() override {
    engine::Screen::SetSize(1280, 720);
    engine::Device::Reset();
  }

  // Opens scene and runs it for seconds.
  void Open(const char* scene, double seconds) {
    GameSettings::levelIndex = 1;
    engine.LoadSceneNow(scene);
    engine.RunFor(seconds);
  }

  // What of the active scene's HUD sticks out of the screen, one line each; fails the test when
  // the scene shows hardly anything to look at.
  static std::vector<std::string> Outside(const char* scene) {
    std::vector<std::string> out;
    int looked = 0;
    for (engine::HudCamera* hud : engine::Engine::Current().FindObjectsOfType<engine::HudCamera>()) {
      const engine::Camera* camera = hud->GetComponent<engine::Camera>();
      if (!camera || !camera->isActiveAndEnabled()) continue;
      Visit(hud->gameObject(), *camera, hud->gameObject(), scene, out, looked);
    }
    EXPECT_GT(looked, 10) << scene << " shows almost nothing";
    return out;
  }

 private:
  static void Visit(GameObject& object, const engine::Camera& camera, GameObject& hud, const char* scene,
                    std::vector<std::string>& out, int& looked) {
    if (!object.activeInHierarchy()) return;
    engine::Transform& t = object.transform();
    if (t.parent() == &hud.transform() && std::fabs(t.localPosition().y) >= kParked) return;
    Vector2 size{}, center{};
    if (const auto* target = object.GetComponent<engine::PointerTarget>()) {
      size = target->size, center = target->center;
    } else if (const auto* image = object.GetComponent<engine::Image>()) {
      size = image->size, center = image->center;
    } else if (const auto* sprite = object.GetComponent<engine::Sprite>()) {
      size = sprite->size;
    }
    const Vector3 scale = t.lossyScale();
    const float wide = std::fabs(size.x * scale.x), high = std::fabs(size.y * scale.y);
    const bool box = wide > 0 && high > 0 && wide < kScreenWide && high < kScreenHigh;
    const bool text = object.GetComponent<engine::TextLabel>() != nullptr;
    if (box || text) {
      ++looked;
      const Vector2 half = box ? size * 0.5f : Vector2{};
      for (const Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, half.y}}) {
        const Vector3 world = t.TransformPoint({center.x + corner.x, center.y + corner.y, 0});
        const Vector3 screen = camera.WorldToScreenPoint(world);
        constexpr float kSlack = 1.0f;  // pixels
        if (screen.x < -kSlack || screen.y < -kSlack || screen.x > engine::Screen::width() + kSlack ||
            screen.y > engine::Screen::height() + kSlack) {
          out.push_back(std::string(scene) + " " + object.path() + " at " + std::to_string(engine::Screen::width()) + "x" +
                        std::to_string(engine::Screen::height()) + ": " + std::to_string(screen.x) + ", " +
                        std::to_string(screen.y));
          break;
        }
      }
    }
    for (engine::Transform* child : t.children()) Visit(child->gameObject(), camera, hud, scene, out, looked);
  }

 protected:
  engine::Engine engine;
};

struct Shown {
  const char* scene;
  double seconds;  // how long it runs before it is looked at
};
// The race once released, with its controls and display; the menus and selection screens.
const Shown kScreens[] = {{scene_names::kNormalDesert, 8.5},  {scene_names::kRageCity, 8.5},
                          {scene_names::kMainMenu, 1.0},      {scene_names::kModeSelection, 1.0},
                          {scene_names::kEnviornmentSelect, 1.0}, {scene_names::kLevelsSelection, 1.0},
                          {scene_names::kGarage, 1.0}};

TEST_F(ScreenLayout, EveryElementIsWholeAtEveryShapeItIsBuiltAt) {
  for (const Size& size : kSizes) {
    engine::Screen::SetSize(size.width, size.height);
    for (const Shown& shown : kScreens) {
      Open(shown.scene, shown.seconds);
      for (const std::string& line : Outside(shown.scene)) ADD_FAILURE() << line;
    }
  }
}

TEST_F(ScreenLayout, EveryElementStaysWholeWhenTheWindowIsResizedLive) {
  for (const Shown& shown : kScreens) {
    engine::Screen::SetSize(1280, 720);
    Open(shown.scene, shown.seconds);
    for (const Size& size : kSizes) {
      engine::Screen::SetSize(size.width, size.height);
      engine.RunFrames(2);
      for (const std::string& line : Outside(shown.scene)) ADD_FAILURE() << line;
    }
  }
}

}  // namespace
