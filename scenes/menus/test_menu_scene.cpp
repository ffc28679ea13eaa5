/*
 * Builds a one-screen menu that leads straight into the race scenes, with a bottom row of buttons
 * for other screens. BuildTestMenu first fills a MenuController's table from RaceScenes(), then
 * lays out buttons that call the controller by method name, passing a number for the choices. The
 * bottom row bypasses the controller: each of its buttons carries its own SceneExit.
 */
#include "scenes/menus/test_menu_scene.h"

#include <algorithm>
#include <array>

#include "core/scene_names.h"
#include "levels/menu_controller.h"
#include "platform/ui/input_field.h"
#include "scenes/menus/menu_kit.h"
#include "scenes/menus/scene_exit.h"
#include "scenes/race/race_scene.h"
#include "scenes/scene_registry.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
namespace colors = menu::colors;

// Translates the race setup's enum into the one the controller's table uses, name by name, so the
// two may number their values differently. The return after the switch catches a value outside the
// three cases and gives DESERT.
ScenesEnvironment TableEnvironment(Enviornments environment) {
  switch (environment) {
    case Enviornments::Desert: return ScenesEnvironment::DESERT;
    case Enviornments::Snow: return ScenesEnvironment::SNOW;
    case Enviornments::City: return ScenesEnvironment::CITY;
  }
  return ScenesEnvironment::DESERT;
}

// A row of small buttons, each a way to one of the older screens.
void OlderScreens(Transform& panel) {
  struct Way {
    const char* name;
    const char* caption;
    const char* scene;
  };
  // The size is spelled out: an eighth entry needs it raised, and a dropped entry without lowering
  // it would leave a button with null strings.
  const std::array<Way, 7> ways = {{{"ToMenu", "MENU", scene_names::kMenu},
                                    {"ToMenuAnimated", "ANIMATED", scene_names::kMenuAnimated},
                                    {"ToBikeShop", "BIKE SHOP", scene_names::kBikeShop},
                                    {"ToOlderModeSelection", "MODES", scene_names::kOlderModeSelection},
                                    {"ToLevelsTiles", "TILES", scene_names::kLevelsTiles},
                                    {"ToLevelsPages", "PAGES", scene_names::kLevelsPages},
                                    {"ToLevelsSeries", "SERIES", scene_names::kLevelsSeries}}};
  constexpr float kGap = 0.12f;
  const float count = static_cast<float>(ways.size());
  // As wide as the screen allows, up to a comfortable size.
  const float width = std::min(1.75f, (2 * menu::HalfScreen().x - 0.6f) / count - kGap);
  // Centres the row on x = 0. At the full width of 1.75 the step is 1.87, so seven buttons run
  // from -5.61 to 5.61; that width needs a half screen of at least 6.845.
  const float first = -(count - 1) / 2 * (width + kGap);
  menu::Label("OlderScreensLabel", panel, {0, -2.05f, 0}, "OLDER SCREENS", 0.3f, colors::kMuted);
  for (std::size_t i = 0; i < ways.size(); ++i) {
    engine::Button& button = menu::PlainButton(ways[i].name, panel, {first + static_cast<float>(i) * (width + kGap), -2.8f, 0},
                                               {width, 0.65f}, colors::kOrange, ways[i].caption);
    if (Transform* caption = button.transform().Find("Caption")) {
      if (auto* label = caption->gameObject().GetComponent<engine::TextLabel>()) label->characterSize = 0.24f;
    }
    auto& exit = button.gameObject().AddComponent<SceneExit>();
    exit.sceneName = ways[i].scene;
    // The binding finds its handler by name on the button's own object, which is why the SceneExit
    // is added there.
    button.onClick.AddBinding(button.gameObject(), "Leave");
  }
}

}  // namespace

void BuildTestMenu() {
  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  menu::Backdrop(hud, Color(0.3f, 0.3f, 0.35f));
  // Created without a parent, apart from the HUD; the tap buttons below name this object as the
  // receiver of their calls.
  GameObject& screen = GameObject::Create("TestMenu");
  auto& controller = screen.AddComponent<MenuController>();
  for (const RaceSceneEntry& race : RaceScenes()) {
    // Any mode other than Rage is entered as NORMAL. The build index is looked up by scene name,
    // so it follows the registry's numbering.
    controller.scenespecs.push_back({race.setup.mode == RaceModes::Rage ? DriveMode::RAGE : DriveMode::NORMAL,
                                     TableEnvironment(race.setup.environment), BuildIndexOf(race.name)});
  }

  GameObject& panel = GameObject::Create("Panel", &hud);
  panel.transform().SetLocalPosition({0, 0, menu::kScreenZ});
  Transform& p = panel.transform();
  menu::Label("Title", p, {0, 3.0f, 0}, "TEST MENU", 0.55f, colors::kGold);
  menu::Label("EnvironmentLabel", p, {0, 2.25f, 0}, "ENVIRONMENT", 0.3f, colors::kMuted);
  const std::array<const char*, 3> environments = {"TestCity", "TestSnow", "TestDesert"};
  const std::array<const char*, 3> environmentCaptions = {"CITY", "SNOW", "DESERT"};
  // The loop index is also the argument to SelectEnvironment (0 city, 1 snow, 2 desert), so both
  // arrays must keep this order. Centres at -3, 0 and 3 leave 0.4 between buttons 2.6 wide.
  for (int i = 0; i < 3; ++i) {
    menu::TapButton(environments[static_cast<std::size_t>(i)], p, {-3.0f + 3.0f * static_cast<float>(i), 1.55f, 0},
                    {2.6f, 0.8f}, colors::kBlue, environmentCaptions[static_cast<std::size_t>(i)], screen, "SelectEnvironment", i);
  }
  menu::Label("ModeLabel", p, {0, 0.75f, 0}, "DRIVE MODE", 0.3f, colors::kMuted);
  menu::TapButton("TestNormal", p, {-1.6f, 0.05f, 0}, {2.6f, 0.8f}, colors::kSlate, "NORMAL", screen, "SelectDriveMode", 0);
  menu::TapButton("TestRage", p, {1.6f, 0.05f, 0}, {2.6f, 0.8f}, colors::kRed, "RAGE", screen, "SelectDriveMode", 1);
  menu::TapButton("StartButton", p, {0, -1.0f, 0}, {3.4f, 0.9f}, colors::kGreen, "START", screen, "StartGameButton");

  // Held for the scene: the level comes from the game settings.
  GameObject& input = GameObject::Create("LevelInput", &p);
  input.transform().SetLocalPosition({4.6f, -1.0f, 0});
  auto& field = input.AddComponent<engine::InputField>();
  field.size = {1.4f, 0.7f};
  field.SetText("1");
  field.SetEnabled(false);
  controller.levelInputField = field;

  OlderScreens(p);

  // Runs last, when the panel and all its buttons already exist under the HUD.
  menu::ToMenuLayer(hudObject);
}

}  // namespace scenes
