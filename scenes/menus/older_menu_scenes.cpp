/*
 * Builds two complete main menu scenes out of the menu kit. Each builder makes the HUD camera and
 * backdrop, then the object with the menu's behaviour, then the buttons and pop-ups, which call
 * that behaviour by method name. The behaviour is handed the panels it has to open through its
 * fields, or reaches them in the scene. The older menu stands still from the start, while the
 * animated one places its title and main buttons outside the layout for the menu to slide in. Both
 * finish by moving the whole HUD tree to the menu layer.
 */
#include "scenes/menus/older_menu_scenes.h"

#include <string>
#include <tuple>

#include "menus/main_menu.h"
#include "menus/main_menu_effects.h"
#include "platform/ui/pointer_target.h"
#include "scenes/menus/menu_art.h"
#include "scenes/menus/menu_kit.h"
#include "scenes/race/hud_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using menu::kFront;
using menu::kPopupOrder;
using menu::kScreenZ;
namespace colors = menu::colors;

// Placeholder address of our own until the game has its page.
constexpr const char* kDeveloperPageUrl = "https://example.com/store/apps/developer";
constexpr const char* kDeveloperId = "Nine Riders Games";

// The game's name over a soft glow, its lines centred on the object.
GameObject& Logo(Transform& parent, Vector3 at, float size) {
  GameObject& logo = GameObject::Create("Logo", &parent);
  logo.transform().SetLocalPosition(at);
  menu::Picture("Glow", logo.transform(), {0, 0, 0.2f}, {size * 7.5f, size * 3.2f}, menu_art::kGlow,
                Color(1.0f, 0.45f, 0.15f, 0.45f));
  // Each word is drawn twice, a dark copy 0.06 to the right, 0.06 down and 0.1 farther away, then
  // the gold one. The line heights scale with size, the shadow's offset does not: at size 0.95 the
  // words sit at about 0.52 and -0.48.
  for (const auto& [name, text, y] : {std::tuple{"Nine", "NINE", 0.55f}, std::tuple{"Riders", "RIDERS", -0.5f}}) {
    menu::Label(std::string(name) + "Shadow", logo.transform(), {0.06f, y * size - 0.06f, 0.1f}, text, size,
                Color(0, 0, 0, 0.5f));
    menu::Label(name, logo.transform(), {0, y * size, 0}, text, size, colors::kGold);
  }
  return logo;
}

// A sound source on an object of that name, silent: the music comes from the background audio
// that survives every scene.
void SoundSource(const char* name) {
  GameObject::Create(name).AddComponent<engine::AudioSource>().SetVolume(0);
}

// The older menu's policy panel: not modal, so play and rate stay in reach beside it.
GameObject& PolicyPanel(Transform& hud, Vector2 half, GameObject& target) {
  constexpr Vector2 kSize{7.0f, 3.8f};
  GameObject& panel = GameObject::Create("PolicyPopup", &hud);
  panel.SetActive(false);
  // The centre is at -6.4 + 0.3 + 3.5 = -2.6, so the panel spans -6.1 to 0.9 and ends well short
  // of the button column, which starts at 2.6.
  panel.transform().SetLocalPosition({-half.x + 0.3f + kSize.x / 2, 0.1f, menu::kPopupZ});
  Transform& p = panel.transform();
  engine::Sprite& plate = menu::Picture("Panel", p, {0, 0, 0.1f}, kSize, menu_art::kPanel, colors::kPanel);
  auto& blocker = plate.gameObject().AddComponent<engine::PointerTarget>();
  // Only the panel's own area takes the pointer, unlike the full-screen blocker of menu::Popup;
  // that is what leaves the buttons beside it usable.
  blocker.size = kSize;
  blocker.sortingOrder = kPopupOrder;
  menu::Label("Title", p, {0, kSize.y / 2 - 0.5f, 0}, "PRIVACY POLICY", 0.45f, colors::kGold);
  menu::Label("Body", p, {0, 0.2f, kFront}, menu::kPolicyText, 0.25f, colors::kText);
  // The row lies at -1.9 + 0.65 = -1.25. Three buttons 2.1 wide at a spacing of 2.25 leave gaps of
  // 0.15 and reach 3.3 from the middle, inside the panel's 3.5.
  const float row = -kSize.y / 2 + 0.65f;
  // The empty braces stand for no argument and are there to reach the order: 31 lifts the button
  // over the plate's blocker at 30.
  menu::TapButton("ReadPolicyButton", p, {-2.25f, row, kFront}, {2.1f, 0.7f}, colors::kSlate, "READ", target, "BtnSiteLink",
                  {}, kPopupOrder + 1);
  menu::TapButton("DeclineButton", p, {0, row, kFront}, {2.1f, 0.7f}, colors::kRed, "DECLINE", target, "BtnDecline", {},
                  kPopupOrder + 1);
  menu::TapButton("AcceptButton", p, {2.25f, row, kFront}, {2.1f, 0.7f}, colors::kGreen, "ACCEPT", target, "BtnAccept", {},
                  kPopupOrder + 1);
  return panel;
}

}  // namespace

void BuildOlderMenu() {
  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  const Vector2 half = menu::HalfScreen();
  menu::Backdrop(hud, Color(0.12f, 0.3f, 0.45f));

  // A root object, not part of the HUD tree, so the layer change at the end passes it by; it has
  // nothing to draw.
  GameObject& menuObject = GameObject::Create("MainMenu");
  auto& mainMenu = menuObject.AddComponent<MainMenu>();
  mainMenu.click = menu::ClickSource(menuObject);
  mainMenu.privacyPolicyUrl = menu::kPrivacyPolicyUrl;
  SoundSource("AudioSource");

  // Centred at x = -2.6 like the policy panel, which is nearer at z 2 and so covers the logo while
  // open. The tagline is a child and follows when the logo is anchored.
  GameObject& logo = Logo(hud, {-half.x + 3.8f, 0.6f, kScreenZ}, 1.0f);
  menu::Label("Tagline", logo.transform(), {0, -1.35f, 0}, "PICK A BIKE  \xC2\xB7  BEAT NINE RIVALS", 0.26f, colors::kMuted);
  hud::Anchor(logo, {-1, 0});

  // The buttons in a column on the right, clear of the policy panel.
  GameObject& buttons = GameObject::Create("Buttons", &hud);
  // The column's centre is at 6.4 - 2.1 = 4.3. Its buttons are placed relative to it, so a single
  // anchor on the parent keeps them all to the right edge.
  buttons.transform().SetLocalPosition({half.x - 2.1f, 0, kScreenZ});
  hud::Anchor(buttons, {1, 0});
  Transform& b = buttons.transform();
  menu::TapButton("PlayButton", b, {0, 1.35f, 0}, {3.4f, 1.15f}, colors::kGreen, "PLAY", menuObject, "BtnPlay");
  menu::TapButton("RateButton", b, {0, 0.05f, 0}, {3.4f, 0.75f}, colors::kBlue, "RATE US", menuObject, "BtnRateUs");
  menu::TapButton("PrivacyButton", b, {0, -0.9f, 0}, {3.4f, 0.75f}, colors::kSlate, "PRIVACY", menuObject, "BtnPrivacyPolicy");
  menu::TapButton("ExitButton", b, {0, -1.85f, 0}, {3.4f, 0.75f}, colors::kRed, "EXIT", menuObject, "BtnExit");

  GameObject& policy = PolicyPanel(hud, half, menuObject);
  hud::Anchor(policy, {-1, 0});
  mainMenu.policy = policy;
  // The order matters: the first call belongs to the STAY button, the second to QUIT.
  mainMenu.dailog = menu::ExitPopup("ExitDialog", hud, menuObject, {"BtnNo"}, {"BtnYes"});

  // Has to stay last, because it reaches only what already hangs under the HUD; a panel built
  // after it would not be drawn by the HUD camera.
  menu::ToMenuLayer(hudObject);
}

void BuildAnimatedMenu() {
  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  const Vector2 half = menu::HalfScreen();
  menu::Backdrop(hud, Color(0.45f, 0.14f, 0.2f));

  // Its dialog is a child, so the menu sits in the HUD.
  GameObject& menuObject = GameObject::Create("MainMenuEffects", &hud);
  auto& effects = menuObject.AddComponent<MainMenuEffects>();
  effects.privacyPolicyUrl = menu::kPrivacyPolicyUrl;
  effects.developerPageUrl = kDeveloperPageUrl;
  effects.developerId = kDeveloperId;
  // Below the screen until the menu slides it up.
  GameObject& dialog = menu::ExitPopup("Dialog", menuObject.transform(), menuObject, {"btnNo"}, {"btnYes"});
  // Replaces the centred place ExitPopup gave it but keeps the z. Even the dimming, 10 high, then
  // ends at -10, well below the layout's bottom edge at -3.6. The dialog is still inactive as
  // well.
  dialog.transform().SetLocalPosition({0, -15, menu::kPopupZ});
  if (!GameObject::Find("BgSound")) SoundSource("BgSound");

  // Off screen; the menu slides them to where they stand.
  GameObject& stage = GameObject::Create("Stage", &hud);
  stage.transform().SetLocalPosition({0, 0, kScreenZ});
  Transform& s = stage.transform();
  // Gives 9.4, three units past the layout's edge: the play button, 3.2 wide, begins at 7.8, and
  // the two on the left, 2.8 wide, end at -8.
  const float offRight = half.x + 3;
  Logo(s, {-1.8f, half.y + 2, 0}, 0.95f);
  menu::ToolkitButton("Play", s, {offRight, -0.35f, 0}, {3.2f, 1.3f}, colors::kGreen, "PLAY", menuObject, "btnPlay");
  // The menu slides the others along x only: the lower ones keep to the bottom edge.
  hud::Anchor(menu::ToolkitButton("Policy", s, {-offRight, -1.7f, 0}, {2.8f, 0.7f}, colors::kSlate, "PRIVACY", menuObject,
                                  "PrivacyPolicy")
                  .gameObject(),
              {0, -1});
  hud::Anchor(menu::ToolkitButton("RateUs", s, {-offRight, -2.6f, 0}, {2.8f, 0.7f}, colors::kBlue, "RATE US", menuObject,
                                  "btnRateUs")
                  .gameObject(),
              {0, -1});
  hud::Anchor(menu::TapButton("ExitButton", s, {half.x - 0.95f, half.y - 0.6f, 0}, {1.5f, 0.7f}, colors::kRed, "EXIT",
                              menuObject, "Exit")
                  .gameObject(),
              {1, 1});
  // Standing at -3.6 + 0.5 + 0.45 = -2.65 and 0.7 high, the button ends at -3.0, just above the
  // banner's top at -3.1.
  hud::Anchor(menu::TapButton("MoreGamesButton", s, {half.x - 1.75f, -half.y + menu::kBannerHigh + 0.45f, 0}, {3.0f, 0.7f}, colors::kOrange,
                              "MORE GAMES", menuObject, "btnFun")
                  .gameObject(),
              {1, -1});

  // Rolled up: no height, so nothing on it can be hit until it opens.
  GameObject& privacy = menu::Popup("Privacy", hud, {8.0f, 4.6f}, "PRIVACY POLICY");
  // Popup returns it inactive, but this panel is hidden by its scale alone. Its contents are
  // children, so they fold flat with it and open with it as y grows.
  privacy.SetActive(true);
  privacy.transform().SetLocalScale({1, 0, 1});
  menu::Label("Body", privacy.transform(), {0, 0.4f, kFront}, menu::kPolicyText, 0.27f, colors::kText);
  menu::TapButton("ReadPolicyButton", privacy.transform(), {-1.8f, -1.45f, kFront}, {3.0f, 0.8f}, colors::kSlate,
                  "READ POLICY", menuObject, "VisitWebsite", {}, kPopupOrder + 1);
  menu::TapButton("AcceptButton", privacy.transform(), {1.8f, -1.45f, kFront}, {3.0f, 0.8f}, colors::kGreen, "ACCEPT",
                  menuObject, "Accept", {}, kPopupOrder + 1);

  // Stays inactive as Popup made it, unlike the privacy panel; the menu gets hold of it through
  // the canvas field.
  GameObject& consent = menu::Popup("ConsentCanvas", hud, {8.0f, 4.2f}, "YOUR DATA, YOUR CHOICE");
  menu::Label("Body", consent.transform(), {0, 0.3f, kFront},
              "May our partners use your device's identifiers\nto show you ads that suit you?", 0.27f, colors::kText);
  menu::TapButton("NoThanksButton", consent.transform(), {-1.8f, -1.3f, kFront}, {3.0f, 0.8f}, colors::kSlate, "NO THANKS",
                  menuObject, "BtnNothanks", {}, kPopupOrder + 1);
  menu::TapButton("AgreeButton", consent.transform(), {1.8f, -1.3f, kFront}, {3.0f, 0.8f}, colors::kGreen, "AGREE",
                  menuObject, "BtnAgree", {}, kPopupOrder + 1);
  effects.canvas = consent;

  menu::ToMenuLayer(hudObject);
}

}  // namespace scenes
