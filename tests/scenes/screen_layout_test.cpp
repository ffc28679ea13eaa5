// Every HUD and menu element stays whole on screen at any window shape, whether the scene was
// built at that size or the window was resized while it ran, and no two buttons of one screen
// overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/scene_names.h"
#include "core/statics.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/methods.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "race/play.h"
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
// A pop-up parked this far above or below the middle waits off screen on purpose, and so does a
// page a layout's width or more beside its parent (the level map's other page).
constexpr float kParked = 9.0f;
constexpr float kParkedBeside = 12.8f;

class ScreenLayout : public testing::Test {
 protected:
  ScreenLayout() {
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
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

  // An element's box on the screen, pixels.
  struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    bool Inside(float width, float height) const {
      constexpr float kSlack = 1.0f;  // pixels
      return left >= -kSlack && bottom >= -kSlack && right <= width + kSlack && top <= height + kSlack;
    }
  };
  struct Element {
    std::string path;
    Box box;
    bool button = false;  // something to tap
  };

  // Where object's widget (a hit box, image or sprite; a text as its anchor point) shows through
  // camera, or nothing when it has none or is a backdrop meant to run past the edges.
  static std::optional<Box> BoxOf(const GameObject& object, const engine::Camera& camera) {
    Vector2 size{}, center{};
    if (const auto* target = object.GetComponent<engine::PointerTarget>()) {
      size = target->size, center = target->center;
    } else if (const auto* image = object.GetComponent<engine::Image>()) {
      size = image->size, center = image->center;
    } else if (const auto* sprite = object.GetComponent<engine::Sprite>()) {
      size = sprite->size;
    }
    const engine::Transform& t = object.transform();
    const Vector3 scale = t.lossyScale();
    const float wide = std::fabs(size.x * scale.x), high = std::fabs(size.y * scale.y);
    const bool box = wide > 0 && high > 0 && wide < kScreenWide && high < kScreenHigh;
    if (!box && !object.GetComponent<engine::TextLabel>()) return std::nullopt;
    const Vector2 half = box ? size * 0.5f : Vector2{};
    const Vector3 a = camera.WorldToScreenPoint(t.TransformPoint({center.x - half.x, center.y - half.y, 0}));
    const Vector3 b = camera.WorldToScreenPoint(t.TransformPoint({center.x + half.x, center.y + half.y, 0}));
    return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  // Everything the active scene's HUD shows (only what is under within when given); fails the
  // test when it shows hardly anything.
  static std::vector<Element> Elements(const std::string& scene, GameObject* within = nullptr) {
    std::vector<Element> out;
    for (engine::HudCamera* hud : engine::Engine::Current().FindObjectsOfType<engine::HudCamera>()) {
      const engine::Camera* camera = hud->GetComponent<engine::Camera>();
      if (!camera || !camera->isActiveAndEnabled()) continue;
      if (within && &within->transform().root() != &hud->transform().root()) continue;
      Visit(within ? *within : hud->gameObject(), *camera, hud->gameObject(), out);
    }
    EXPECT_GT(out.size(), within ? 0u : 10u) << scene << " shows almost nothing";
    return out;
  }

  static std::string Where(const Box& box) {
    return std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height()) + ": " +
           std::to_string(box.left) + ", " + std::to_string(box.bottom) + " to " + std::to_string(box.right) + ", " +
           std::to_string(box.top);
  }

  // What of the active scene's HUD (or of within) sticks out of the screen, and which of its
  // buttons overlap, one line each.
  static std::vector<std::string> Faults(const std::string& scene, GameObject* within = nullptr) {
    std::vector<std::string> out;
    const float width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
    const std::vector<Element> shown = Elements(scene, within);
    for (const Element& e : shown) {
      if (!e.box.Inside(width, height)) out.push_back(scene + " " + e.path + " is cut off at " + Where(e.box));
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const Element &a = shown[i], &b = shown[j];  // depth first: a comes before its children
        const bool nested = b.path.rfind(a.path + "/", 0) == 0;
        if (a.button && b.button && !nested && a.box.Overlaps(b.box)) {
          out.push_back(scene + " " + shown[i].path + " overlaps " + shown[j].path + " at " + Where(shown[i].box));
        }
      }
    }
    return out;
  }

 private:
  // A hit box with something on its object that takes the taps (not a panel's blocker).
  static bool Tappable(const GameObject& object) {
    if (!object.GetComponent<engine::PointerTarget>()) return false;
    for (const auto& owned : object.components()) {
      if (dynamic_cast<const engine::IPointerHandler*>(owned.get())) return true;
    }
    return false;
  }

  static void Visit(GameObject& object, const engine::Camera& camera, GameObject& hud, std::vector<Element>& out) {
    if (!object.activeInHierarchy()) return;
    engine::Transform& t = object.transform();
    if (t.parent() == &hud.transform() && std::fabs(t.localPosition().y) >= kParked) return;
    if (std::fabs(t.localPosition().x) >= kParkedBeside) return;
    if (const std::optional<Box> box = BoxOf(object, camera)) {
      out.push_back({object.path(), *box, Tappable(object)});
    }
    for (engine::Transform* child : t.children()) Visit(child->gameObject(), camera, hud, out);
  }

 protected:
  engine::Engine engine;
};

struct Shown {
  const char* scene;
  double seconds;  // how long it runs before it is looked at
};
// The race once released, with its controls and display; the menus and selection screens; the
// bike shop, the older menus (the animated one once its buttons have slid in) and level maps
// (the tiles once they have come in).
const Shown kScreens[] = {{scene_names::kNormalDesert, 8.5},  {scene_names::kRageCity, 8.5},
                          {scene_names::kMainMenu, 1.0},      {scene_names::kModeSelection, 1.0},
                          {scene_names::kEnviornmentSelect, 1.0}, {scene_names::kLevelsSelection, 1.0},
                          {scene_names::kGarage, 1.0},        {scene_names::kBikeShop, 1.0},
                          {scene_names::kMenu, 1.0},          {scene_names::kMenuAnimated, 3.0},
                          {scene_names::kOlderModeSelection, 1.0}, {scene_names::kLevelsTiles, 2.0},
                          {scene_names::kLevelsPages, 1.0},   {scene_names::kLevelsSeries, 1.0}};

TEST_F(ScreenLayout, EveryElementIsWholeAtEveryShapeItIsBuiltAt) {
  for (const Size& size : kSizes) {
    engine::Screen::SetSize(size.width, size.height);
    for (const Shown& shown : kScreens) {
      Open(shown.scene, shown.seconds);
      for (const std::string& line : Faults(shown.scene)) ADD_FAILURE() << line;
    }
  }
}

// Each of the race's pop-ups opened over a race under way: whole, its buttons apart.
TEST_F(ScreenLayout, EveryRacePopUpIsWholeAtEveryShape) {
  const char* const popups[] = {"level_task_screen", "game_over_screen_1", "level_complete_screen",
                                "game_complete_screen", "RateUsScreen"};
  for (const Size& size : kSizes) {
    engine::Screen::SetSize(size.width, size.height);
    Open(scene_names::kNormalDesert, 8.5);
    for (const char* name : popups) {
      engine::Transform* found = play::HudCamera()->transform().Find(name);
      ASSERT_NE(found, nullptr) << name;
      GameObject& popup = found->gameObject();
      popup.SetActive(true);
      popup.transform().SetLocalPosition({0, 0, popup.transform().localPosition().z});
      engine.RunFrames(1);
      for (const std::string& line : Faults(name, &popup)) ADD_FAILURE() << line;
      popup.SetActive(false);
    }
    // The pause screen's buttons slide in once it opens.
    engine::SendMessage(*play::HudCamera(), "pause_game");
    engine.RunFor(1.5);
    GameObject& pause = play::HudCamera()->transform().Find("pause_screen")->gameObject();
    for (const std::string& line : Faults("pause_screen", &pause)) ADD_FAILURE() << line;
    GameObject* adScreen = nullptr;
    for (GameObject* object : engine.Objects()) {
      if (object->name() == "AdScreen") adScreen = object;
    }
    ASSERT_NE(adScreen, nullptr);
    adScreen->SetActive(true);
    engine.RunFrames(1);
    for (const std::string& line : Faults("AdScreen", adScreen)) ADD_FAILURE() << line;
    adScreen->SetActive(false);
  }
}

// The mini-map's box sits under the pause button and clear of the goal beside it, all three
// whole, whether the race was built at that shape or the window was resized to it.
// In a Rage race the kick buttons stand under the map on the right.
TEST_F(ScreenLayout, TheMiniMapThePauseButtonTheGoalAndTheKickStayApartAndWhole) {
  const auto check = [](const char* when) {
    const float width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
    SCOPED_TRACE(std::string(when) + " " + std::to_string(engine::Screen::width()) + "x" +
                 std::to_string(engine::Screen::height()));
    GameObject* hud = play::HudCamera();
    ASSERT_NE(hud, nullptr);
    const engine::Camera& hudCamera = *hud->GetComponent<engine::Camera>();
    GameObject& pause = hud->transform().Find("pause_button")->gameObject();
    GameObject* goal = nullptr;
    for (engine::Transform* child : pause.transform().children()) {
      if (child->gameObject().activeSelf() && child->gameObject().GetComponent<engine::Sprite>()) goal = &child->gameObject();
    }
    ASSERT_NE(goal, nullptr) << "the goal shows once the race is under way";
    const engine::Camera* map = nullptr;
    for (engine::Camera* camera : engine::Camera::allCameras()) {
      if (camera->gameObject().name() == "MapCam") map = camera;
    }
    ASSERT_NE(map, nullptr) << "the mini-map shows once the race is under way";
    const engine::PixelRect r = map->pixelRect();
    std::vector<Box> boxes = {*BoxOf(pause, hudCamera), *BoxOf(*goal, hudCamera),
                              {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.width),
                               static_cast<float>(r.y + r.height)}};
    std::vector<const char*> names = {"pause button", "goal", "mini-map"};
    if (engine::Transform* kick = hud->transform().Find("BikeUI/KickControls/RightKick")) {
      boxes.push_back(*BoxOf(kick->gameObject(), hudCamera));
      names.push_back("right kick button");
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_TRUE(boxes[i].Inside(width, height)) << names[i] << " is cut off";
      for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << names[i] << " touches the " << names[j];
    }
    EXPECT_GT(r.width, 0.12f * std::min(width, height)) << "the mini-map is too small to read";
    EXPECT_NEAR(r.width, r.height, 2) << "the mini-map is square";
  };
  for (const char* scene : {scene_names::kNormalDesert, scene_names::kRageDesert}) {
    for (const Size& size : kSizes) {
      engine::Screen::SetSize(size.width, size.height);
      Open(scene, 8.5);
      check(scene);
    }
  }
  engine::Screen::SetSize(1280, 720);
  Open(scene_names::kNormalDesert, 8.5);
  for (const Size& size : kSizes) {
    engine::Screen::SetSize(size.width, size.height);
    engine.RunFrames(2);
    check("resized to");
  }
}

TEST_F(ScreenLayout, EveryElementStaysWholeWhenTheWindowIsResizedLive) {
  for (const Shown& shown : kScreens) {
    engine::Screen::SetSize(1280, 720);
    Open(shown.scene, shown.seconds);
    for (const Size& size : kSizes) {
      engine::Screen::SetSize(size.width, size.height);
      engine.RunFrames(2);
      for (const std::string& line : Faults(shown.scene)) ADD_FAILURE() << line;
    }
  }
}

}  // namespace
