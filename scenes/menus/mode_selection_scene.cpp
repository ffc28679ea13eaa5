/*
 * Builds the screen where the player picks one of two race modes. The HUD comes first, then a root
 * object with the ModeSelection component, which the frame and both cards use as the target of
 * their clicks. Each card is one large button that sends BtnMode with its number and hands back a
 * hidden outline for the component to keep, next to the hint, the cover and the click source. The
 * move to the menu layer comes last, because it must find everything already under the HUD.
 */
#include "scenes/menus/mode_selection_scene.h"

#include <string>

#include "levels/mode_selection.h"
#include "scenes/menus/menu_art.h"
#include "scenes/menus/menu_kit.h"
#include "scenes/menus/screen_frame.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using menu::kFront;
namespace colors = menu::colors;

constexpr Vector2 kCard{4.6f, 4.0f};

struct ModeCard {
  const char* name;
  const char* title;
  const char* line;
  const char* icon;
  Color tint;
};

// A card: its face, icon, name and line, and the outline that marks it once chosen.
GameObject& Card(Transform& parent, float x, const ModeCard& card, int number, GameObject& screen) {
  engine::Button& button = menu::TapButton(card.name, parent, {x, -0.1f, 0}, kCard, card.tint, "", screen, "BtnMode", number);
  Transform& face = button.transform();
  menu::Picture("Icon", face, {0, 0.65f, kFront}, {1.9f, 1.6f}, card.icon);
  menu::Label("Name", face, {0, -0.65f, kFront}, card.title, 0.55f, colors::kText);
  menu::Label("Line", face, {0, -1.3f, kFront}, card.line, 0.26f, Color(1, 1, 1, 0.8f));
  // The outline is 0.3 larger than the card both ways, 4.9 by 4.3, so 0.15 shows on each side. At
  // twice kFront it is also nearer than the icon and labels.
  GameObject& outline = menu::Picture(std::string(card.name) + "Outline", face, {0, 0, 2 * kFront},
                                      {kCard.x + 0.3f, kCard.y + 0.3f}, menu_art::kFrame, colors::kGold)
                            .gameObject();
  outline.SetActive(false);
  return outline;
}

}  // namespace

void BuildModeSelection() {
  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  GameObject& screen = GameObject::Create("ModeSelection");
  auto& modes = screen.AddComponent<ModeSelection>();

  ScreenFrame(hud, Color(0.15f, 0.3f, 0.6f), "CHOOSE YOUR RACE", screen, "BtnBack");
  GameObject& cards = GameObject::Create("Cards", &hud);
  cards.transform().SetLocalPosition({0, 0, menu::kScreenZ});
  const ModeCard normal{"Mode1", "NORMAL", "Beat nine riders to the line", menu_art::kFlag, Color(0.15f, 0.5f, 0.9f)};
  const ModeCard rage{"Mode2", "RAGE", "Kick rivals off their bikes", menu_art::kBolt, Color(0.85f, 0.2f, 0.2f)};
  // Centres at 2.7 either side leave 0.8 between the 4.6 wide cards, and 0.5 if both outlines
  // show.
  modes.outlines = {Card(cards.transform(), -2.7f, normal, 1, screen), Card(cards.transform(), 2.7f, rage, 2, screen)};
  modes.select_ = menu::Label("Hint", hud, {0, -3.0f, menu::kScreenZ}, "Tap a mode to ride", 0.3f, colors::kMuted).gameObject();
  modes.blocker = menu::Cover("Blocker", hud, Color(0.1f, 0.15f, 0.35f), "GET READY...");
  modes.click = menu::ClickSource(screen);

  menu::ToMenuLayer(hudObject);
}

}  // namespace scenes
