#include "scenes/race/race_hud.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/render/camera.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "race/level_table.h"
#include "race/play.h"
#include "scenes/race/hud_kit.h"
#include "scenes/race/race_layers.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

const Color kGold{1.0f, 0.82f, 0.15f};

GameObject& RaceInfo(Transform& hud, engine::Vector2 half, RaceHud& out) {
  GameObject& info = GameObject::Create("RaceInfo", &hud);
  info.transform().SetLocalPosition({-half.x + 1.2f, half.y - 0.55f, kHudDepth});
  hud::Panel("Bg", info.transform(), {0.55f, -0.3f, 0.01f}, {2.6f, 1.25f}, Color(0, 0, 0, 0.45f));
  hud::Label("LapLabel", info.transform(), {0, 0, 0}, "LAP", 0.32f);
  hud::Label("CurrLap", info.transform(), {0.75f, 0, 0}, "1", 0.42f, kGold);
  hud::Label("Slash", info.transform(), {1.1f, 0, 0}, "/", 0.42f);
  hud::Label("TLap", info.transform(), {1.45f, 0, 0}, "1", 0.42f);
  hud::Label("PosLabel", info.transform(), {0, -0.6f, 0}, "POS", 0.32f);
  out.posText = hud::Label("Position", info.transform(), {0.75f, -0.6f, 0}, "-", 0.42f, kGold);
  hud::Label("PosOf", info.transform(), {1.45f, -0.6f, 0}, "/10", 0.32f);
  hud::Anchor(info, {-1, 1});
  return info;
}

void Countdown(Transform& hud) {
  GameObject& countdown = GameObject::Create("321", &hud);
  countdown.transform().SetLocalPosition({0, 0.6f, kHudDepth});
  const std::array<const char*, 4> pictures = {"3", "2", "1", "GO!"};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // The four labels share one spot, so two active at once would draw over each other: whoever
    // shows the next must hide the last.
    engine::TextLabel& label = hud::Label(std::string("Count") + pictures[i], countdown.transform(), {}, pictures[i], 1.6f,
                                          i == 3 ? Color(0.3f, 1.0f, 0.35f) : kGold);
    label.gameObject().SetActive(i == 0);
  }
}

void Places(Transform& hud) {
  GameObject& places = GameObject::Create("Positions", &hud);
  places.transform().SetLocalPosition({0, 1.2f, kHudDepth});
  const std::array<const char*, 10> names = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"};
  for (const char* name : names) {
    hud::Label(name, places.transform(), {}, name, 1.2f, kGold).gameObject().SetActive(false);
  }
}

// The level's goal on a plate of its own left of the pause button, so it reads as the HUD's.
void GoalLine(Transform& pause, const std::string& name, const std::string& text) {
  constexpr engine::Vector2 kPlate{3.7f, 0.5f};
  GameObject& goal = GameObject::Create(name, &pause);
  goal.transform().SetLocalPosition({-kPlate.x / 2 - 0.55f, 0, 0});
  auto& plate = goal.AddComponent<engine::Sprite>();  // made first: drawn under the text
  plate.size = kPlate;
  plate.color = Color(0, 0, 0, 0.55f);
  auto& label = goal.AddComponent<engine::TextLabel>();
  label.text = text;
  label.characterSize = 0.26f;
  label.color = kGold;
  label.maxWidth = kPlate.x - 0.2f;
  goal.SetActive(false);
}

void PauseButton(Transform& hud, engine::Vector2 half, GameObject& target) {
  engine::SpriteButton& pause =
      hud::Button("pause_button", hud, {half.x - 0.7f, kParkedY, kHudDepth}, {0.8f, 0.8f}, Color(0.1f, 0.1f, 0.12f, 0.8f), "II",
                  &target, "pause_game");
  pause.SetEnabled(false);
  // Its height is the race's to tween: it keeps to the right edge only.
  hud::Anchor(pause.gameObject(), {1, 0});
  // One goal label per place some level asks for, in the order the levels first ask it.
  for (int level = 1; level <= race::kLevelCount; ++level) {
    const std::string name = race::GoalLabelName(race::LevelFor(level)->placeToWin);
    if (pause.transform().Find(name)) continue;
    std::string text = "FINISH " + race::PlaceToWinText(level);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    GoalLine(pause.transform(), name, text);
  }
}

// Where the mini-map is drawn (engine::ViewportOnHud): a square at the right edge, its right side
// in line with the pause button's and its top clear of the button where the race shows it (1.75).
GameObject& MapBox(Transform& hud, engine::Vector2 half) {
  constexpr float kPauseBottom = 1.75f - 0.4f, kGap = 0.2f;
  GameObject& box = GameObject::Create("MapBox", &hud);
  box.transform().SetLocalPosition({half.x - 0.3f - kMapBoxSize.x / 2, kPauseBottom - kGap - kMapBoxSize.y / 2, kHudDepth});
  hud::Anchor(box, {1, 0});
  return box;
}

}  // namespace

engine::Ref<GameObject> BuildFade(GameObject& hudCamera) {
  GameObject& fade = GameObject::Create("FadeImage", &hudCamera.transform());
  fade.transform().SetLocalPosition({0, 0, kHudDepth - 2});
  auto& image = fade.AddComponent<engine::Image>();
  image.color = Color(1, 1, 1, 0);
  image.size = {40, 12};  // larger than the view at any screen shape
  image.raycastTarget = false;
  image.sortingOrder = 100;
  fade.SetActive(false);
  return fade;
}

RaceHud BuildHud() {
  RaceHud out;
  GameObject& hudObject = GameObject::Create(kHudCameraName);
  // Far from every track, so nothing of the world stands between it and its layer.
  hudObject.transform().SetPosition({0, -2000, 0});
  auto& camera = hudObject.AddComponent<engine::Camera>();
  camera.depth = 10;
  camera.cullingMask = 1u << race_layers::kHud;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 50;
  // Laid out for the reference shape; what belongs to an edge keeps to it (hud::Anchor).
  const engine::Vector2 half = hudObject.AddComponent<engine::HudCamera>().referenceHalfExtents();
  Transform& hud = hudObject.transform();
  out.camera = hudObject;

  GameObject& timer = GameObject::Create("timer", &hud);
  timer.transform().SetLocalPosition({0, 3.1f, kHudDepth});
  out.timer = timer;

  RaceInfo(hud, half, out);
  Countdown(hud);
  Places(hud);
  PauseButton(hud, half, hudObject);
  out.mapBox = MapBox(hud, half);
  GameObject& controls = GameObject::Create("BikeUI", &hud);
  controls.transform().SetLocalPosition({0, 0, kHudDepth});
  out.bikeUI = controls;
  return out;
}

}  // namespace scenes
