#include "scenes/menus/test_menu_scene.h"

#include <array>

#include "levels/menu_controller.h"
#include "platform/ui/input_field.h"
#include "scenes/menus/menu_kit.h"
#include "scenes/race/race_scene.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
namespace colors = menu::colors;

ScenesEnvironment TableEnvironment(Enviornments environment) {
  switch (environment) {
    case Enviornments::Desert: return ScenesEnvironment::DESERT;
    case Enviornments::Snow: return ScenesEnvironment::SNOW;
    case Enviornments::City: return ScenesEnvironment::CITY;
  }
  return ScenesEnvironment::DESERT;
}

}  // namespace

void BuildTestMenu() {
  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  menu::Backdrop(hud, Color(0.3f, 0.3f, 0.35f));
  GameObject& screen = GameObject::Create("TestMenu");
  auto& controller = screen.AddComponent<MenuController>();
  for (const RaceSceneEntry& race : RaceScenes()) {
    controller.scenespecs.push_back({race.setup.mode == RaceModes::Rage ? DriveMode::RAGE : DriveMode::NORMAL,
                                     TableEnvironment(race.setup.environment), race.buildIndex});
  }

  GameObject& panel = GameObject::Create("Panel", &hud);
  panel.transform().SetLocalPosition({0, 0, menu::kScreenZ});
  Transform& p = panel.transform();
  menu::Label("Title", p, {0, 2.7f, 0}, "TEST MENU", 0.55f, colors::kGold);
  menu::Label("EnvironmentLabel", p, {0, 1.7f, 0}, "ENVIRONMENT", 0.3f, colors::kMuted);
  const std::array<const char*, 3> environments = {"TestCity", "TestSnow", "TestDesert"};
  const std::array<const char*, 3> environmentCaptions = {"CITY", "SNOW", "DESERT"};
  for (int i = 0; i < 3; ++i) {
    menu::TapButton(environments[static_cast<std::size_t>(i)], p, {-3.0f + 3.0f * static_cast<float>(i), 0.9f, 0},
                    {2.6f, 0.8f}, colors::kBlue, environmentCaptions[static_cast<std::size_t>(i)], screen, "SelectEnvironment", i);
  }
  menu::Label("ModeLabel", p, {0, -0.1f, 0}, "DRIVE MODE", 0.3f, colors::kMuted);
  menu::TapButton("TestNormal", p, {-1.6f, -0.9f, 0}, {2.6f, 0.8f}, colors::kSlate, "NORMAL", screen, "SelectDriveMode", 0);
  menu::TapButton("TestRage", p, {1.6f, -0.9f, 0}, {2.6f, 0.8f}, colors::kRed, "RAGE", screen, "SelectDriveMode", 1);
  menu::TapButton("StartButton", p, {0, -2.3f, 0}, {3.4f, 0.9f}, colors::kGreen, "START", screen, "StartGameButton");

  // Held for the scene: the level comes from the game settings.
  GameObject& input = GameObject::Create("LevelInput", &p);
  input.transform().SetLocalPosition({4.6f, -2.3f, 0});
  auto& field = input.AddComponent<engine::InputField>();
  field.size = {1.4f, 0.7f};
  field.SetText("1");
  field.SetEnabled(false);
  controller.levelInputField = field;

  menu::ToMenuLayer(hudObject);
}

}  // namespace scenes
