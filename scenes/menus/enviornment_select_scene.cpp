/*
 * Builds the road selection screen: a card for each row of the environment table, a strip of level
 * markers with locks, and a select button. A tap on a card calls two methods of
 * EnviornmentSelection by name, first with the card object and then with its number. The outlines,
 * the strip, the button and the click sound are handed to that component as fields. Outlines and
 * strip start inactive.
 */
#include "scenes/menus/enviornment_select_scene.h"

#include <array>
#include <stdexcept>
#include <string>

#include "effects/selected_button_action.h"
#include "levels/enviornment_selection.h"
#include "levels/level_details.h"
#include "race/environment_table.h"
#include "race/level_table.h"
#include "scenes/menus/interactable_tint.h"
#include "scenes/menus/menu_art.h"
#include "scenes/menus/menu_kit.h"
#include "scenes/race/hud_kit.h"
#include "scenes/menus/screen_frame.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using menu::kFront;
namespace colors = menu::colors;

constexpr Vector2 kCard{3.7f, 3.3f};
using race::kLevelCount;

// The name is used for the card and outline objects; the caption is the text the player reads.
struct Place {
  const char* name;
  const char* caption;
  const char* postcard;
};

// Without a default case, a compiler can warn when the enum gains a value. A value with no case
// throws, which stops the build of the scene instead of showing an empty card.
Place PlaceOf(Enviornments environment) {
  switch (environment) {
    case Enviornments::Desert: return {"Desert", "DESERT", menu_art::kDesert};
    case Enviornments::Snow: return {"Snow", "SNOW", menu_art::kSnow};
    case Enviornments::City: return {"City", "CITY", menu_art::kCity};
  }
  throw std::out_of_range("no such environment");
}

// A card whose tap first names itself to the screen, then picks its environment (eNo).
GameObject& Card(Transform& parent, float x, const Place& place, int eNo, GameObject& screen) {
  engine::Button& button = menu::PlainButton(place.name, parent, {x, 0.55f, 0}, kCard, Color(0.16f, 0.18f, 0.28f), "");
  GameObject& card = button.gameObject();
  button.onClick.AddBinding(screen, "UpdateClickedObject", Ref<GameObject>(card));
  button.onClick.AddBinding(screen, "SelectEnviornment", eNo);
  menu::Picture("Postcard", card.transform(), {0, 0.3f, kFront}, {kCard.x - 0.3f, kCard.y - 1.0f}, place.postcard);
  menu::Label("Name", card.transform(), {0, -1.25f, kFront}, place.caption, 0.42f);
  GameObject& outline = menu::Picture(std::string(place.name) + "Outline", card.transform(), {0, 0, 2 * kFront},
                                      {kCard.x + 0.3f, kCard.y + 0.3f}, menu_art::kFrame, colors::kGold)
                            .gameObject();
  outline.SetActive(false);
  // The same outline goes to two places: to the card's own component here and, through the return
  // value, to EnviornmentSelection's list.
  card.AddComponent<SelectedButtonAction>().outlineObject = outline;
  return outline;
}

// The ten levels' locks, read again each time the panel is enabled.
GameObject& LevelsPanel(Transform& parent) {
  GameObject& panel = GameObject::Create("Levels", &parent);
  // Switched off before the markers are added, so each LevelDetails has its index and lock set by
  // the time the panel is first enabled.
  panel.SetActive(false);
  panel.transform().SetLocalPosition({0, -1.85f, 0});
  menu::Picture("Plate", panel.transform(), {0, 0, 0.1f}, {7.6f, 0.95f}, menu_art::kPanel, Color(0, 0, 0, 0.4f));
  menu::Label("Caption", panel.transform(), {-3.35f, 0, 0}, "LEVELS", 0.26f, colors::kMuted, engine::TextAnchor::MiddleLeft);
  for (int i = 0; i < kLevelCount; ++i) {
    // Ten markers run from -1.75 to -1.75 + 9 * 0.56 = 3.29. The last one ends at 3.52, inside the
    // plate's edge at 3.8.
    const float x = -1.75f + 0.56f * static_cast<float>(i);
    GameObject& pip = menu::Picture("Pip" + std::to_string(i + 1), panel.transform(), {x, 0, 0}, {0.46f, 0.46f},
                                    menu_art::kRound, colors::kGreen)
                          .gameObject();
    menu::Label("Number", pip.transform(), {0, 0, kFront}, std::to_string(i + 1), 0.22f);
    // As large as the marker and in front of its number, so an active lock covers the number and
    // switching it off reveals it.
    GameObject& lock = menu::Picture("Lock", pip.transform(), {0, 0, 2 * kFront}, {0.46f, 0.46f}, menu_art::kRound,
                                     Color(0.2f, 0.22f, 0.3f))
                           .gameObject();
    menu::Picture("Icon", lock.transform(), {0, 0, kFront}, {0.3f, 0.3f}, menu_art::kLock, colors::kMuted);
    auto& details = pip.AddComponent<LevelDetails>();
    // Counts from 0, while the number on the marker counts from 1.
    details.levelIndex = i;
    details.lockSprite = lock;
  }
  return panel;
}

}  // namespace

void BuildEnviornmentSelect() {
  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  const Vector2 half = menu::HalfScreen();
  GameObject& screen = GameObject::Create("EnviornmentSelection");
  auto& selection = screen.AddComponent<EnviornmentSelection>();

  ScreenFrame(hud, Color(0.2f, 0.45f, 0.4f), "CHOOSE YOUR ROAD", screen, "BackBtn");
  GameObject& content = GameObject::Create("Content", &hud);
  content.transform().SetLocalPosition({0, 0, menu::kScreenZ});
  // One card per row of the environment table; its eNo counts them from 1.
  for (int i = 0; i < static_cast<int>(race::kEnvironments.size()); ++i) {
    const Place place = PlaceOf(race::kEnvironments[static_cast<std::size_t>(i)].environment);
    // Three rows give x = -4, 0 and 4. The outline of card eNo ends up at index eNo - 1, so this
    // order must be kept.
    selection.outlines.emplace_back(Card(content.transform(), -4.0f + 4.0f * static_cast<float>(i), place, i + 1, screen));
  }
  selection.levels = LevelsPanel(content.transform());
  selection.selectButton = menu::TapButton("SelectButton", content.transform(), {half.x - 1.9f, -half.y + 0.65f, 0},
                                           {3.0f, 0.85f}, colors::kGreen, "SELECT", screen, "SelectBtn")
                               .gameObject();
  hud::Anchor(*selection.selectButton, {1, -1});
  selection.selectButton->AddComponent<InteractableTint>();
  selection.clickSound = menu::ClickSource(screen);

  // Comes after the last HUD object is made, so that all of them are moved to the menu layer.
  menu::ToMenuLayer(hudObject);
}

}  // namespace scenes
