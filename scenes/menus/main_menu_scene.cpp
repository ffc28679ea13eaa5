#include "scenes/menus/main_menu_scene.h"

#include <string>

#include "core/saved_keys.h"
#include "menus/main_manu_controller.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_target.h"
#include "promo/kestrov_icon_ads.h"
#include "promo/server_icon_ad.h"
#include "scenes/menus/menu_art.h"
#include "scenes/menus/menu_kit.h"
#include "scenes/race/hud_kit.h"
#include "scenes/settings_popup.h"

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


// A larger z lies farther back: the glow at 0.2, the shadow at 0.1 and the name at 0 stack in that
// order.
void Title(Transform& hud) {
  GameObject& title = GameObject::Create("Title", &hud);
  title.transform().SetLocalPosition({0, 2.35f, kScreenZ});
  menu::Picture("Glow", title.transform(), {0, -0.1f, 0.2f}, {9.0f, 2.6f}, menu_art::kGlow, Color(1.0f, 0.45f, 0.15f, 0.45f));
  menu::Label("Shadow", title.transform(), {0.06f, -0.06f, 0.1f}, "NINE RIDERS", 1.0f, Color(0, 0, 0, 0.5f));
  menu::Label("Name", title.transform(), {0, 0, 0}, "NINE RIDERS", 1.0f, colors::kGold);
  menu::Label("Tagline", title.transform(), {0, -0.78f, 0}, "ONE BIKE  \xC2\xB7  NINE RIVALS  \xC2\xB7  NO MERCY", 0.28f,
              colors::kMuted);
}

void Coins(Transform& hud, Vector2 half) {
  GameObject& coins = GameObject::Create("Wallet", &hud);
  coins.transform().SetLocalPosition({half.x - 1.6f, half.y - 0.45f, kScreenZ});
  hud::Anchor(coins, {1, 1});
  menu::Picture("Plate", coins.transform(), {-0.05f, 0, 0.1f}, {1.9f, 0.6f}, menu_art::kPanel, Color(0, 0, 0, 0.45f));
  menu::Picture("Coin", coins.transform(), {-0.7f, 0, 0}, {0.45f, 0.45f}, menu_art::kCoin);
  menu::Label("MenuCoins", coins.transform(), {-0.35f, 0, 0}, std::to_string(engine::PlayerPrefs::GetInt(keys::kCoins)),
              0.34f, colors::kGold, engine::TextAnchor::MiddleLeft);
}

// A slot's side in world units: 150 pixels of the HUD's 720-pixel layout.
constexpr float kIconSlotSide = 1.5f;
// Icons are kept at the slots' size on a screen 1440 pixels high, so they stay sharp up to it.
constexpr int kIconPixels = 300;

// The container and its two slots on either side of the play buttons; the slots stay blank
// until the fetcher has their icons.
GameObject& IconContainer(Transform& hud, Vector2 half) {
  GameObject& icons = GameObject::Create("AdIcons", &hud);
  icons.transform().SetLocalPosition({0, 0.1f, kScreenZ});
  for (int i = 0; i < 2; ++i) {
    GameObject& slot = GameObject::Create("IconSlot" + std::to_string(i + 1), &icons.transform());
    slot.transform().SetLocalPosition({(i == 0 ? -1 : 1) * (half.x - 1.3f), -0.4f, 0});
    hud::Anchor(slot, {i == 0 ? -1.0f : 1.0f, 0});
    auto& image = slot.AddComponent<engine::Image>();
    image.size = {kIconSlotSide, kIconSlotSide};
    auto& button = slot.AddComponent<engine::Button>();
    button.size = image.size;
    button.sortingOrder = menu::kButtonOrder;
    slot.AddComponent<KestrovIconAds>().indexOfAd = i;
  }
  return icons;
}

GameObject& PrivacyPopup(Transform& hud, GameObject& menuObject) {
  GameObject& popup = menu::Popup("PrivacyPopup", hud, {8.0f, 4.8f}, "PRIVACY POLICY");
  menu::Label("Body", popup.transform(), {0, 0.45f, kFront}, menu::kPolicyText, 0.27f, colors::kText);
  // One order above the pop-up's own full-screen blocker, which sits at kPopupOrder; at the same
  // or a lower order the blocker would compete for the press.
  menu::TapButton("ReadPolicyButton", popup.transform(), {-1.8f, -1.45f, kFront}, {3.0f, 0.8f}, colors::kSlate,
                  "READ POLICY", menuObject, "VisitWebsiteButton", {}, kPopupOrder + 1);
  menu::TapButton("AcceptButton", popup.transform(), {1.8f, -1.45f, kFront}, {3.0f, 0.8f}, colors::kGreen, "ACCEPT",
                  menuObject, "AcceptPolicyButton", {}, kPopupOrder + 1);
  return popup;
}

// The shared pop-up, closed through the menu so that the menu's state follows.
GameObject& SettingsPopup(Transform& hud, GameObject& menuObject) {
  GameObject& popup = BuildSettingsPopup(&hud);
  popup.transform().SetLocalPosition({0, 0, menu::kPopupZ});
  // Its panel is an image of pointer order 10, and images draw by that order, over the rows'
  // sprites: draw it by depth instead, behind the rows, and let a dimmed blocker between the
  // menu's buttons and the switches take the pointers the panel took.
  if (auto* panel = popup.GetComponent<engine::Image>()) {
    // Full alpha matters here: the dim picture now lies right behind the panel and the menu behind
    // that, and both would show through a translucent one.
    panel->sortingOrder = 0;
    panel->color.a = 1;
    engine::Sprite& dim =
        menu::Picture("Dim", popup.transform(), {0, 0, 0.3f}, {40.0f, 7.4f}, "", Color(0.0f, 0.0f, 0.04f, 0.6f));
    auto& blocker = dim.gameObject().AddComponent<engine::PointerTarget>();
    blocker.size = dim.size;
    blocker.sortingOrder = menu::kButtonOrder + 3;
  }
  if (Transform* close = popup.transform().Find("CloseButton")) {
    if (auto* button = close->gameObject().GetComponent<engine::Button>()) {
      // The pop-up arrives with its own close action. It is removed first, so a press runs only
      // the controller's BackButton and not both.
      button->onClick.RemoveAllListeners();
      button->onClick.AddBinding(menuObject, "BackButton");
    }
  }
  return popup;
}

}  // namespace

void BuildMainMenu() {
  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  const Vector2 half = menu::HalfScreen();
  menu::Backdrop(hud, Color(0.28f, 0.2f, 0.55f));
  Title(hud);
  Coins(hud, half);

  GameObject& menuObject = GameObject::Create("MainMenu");
  auto& controller = menuObject.AddComponent<MainManuController>();
  controller.click = menu::ClickSource(menuObject);
  controller.privacyPolicyUrl = menu::kPrivacyPolicyUrl;

  GameObject& buttons = GameObject::Create("Buttons", &hud);
  buttons.transform().SetLocalPosition({0, 0, kScreenZ});
  menu::TapButton("PlayButton", buttons.transform(), {0, 0.2f, 0}, {3.6f, 1.1f}, colors::kGreen, "PLAY", menuObject,
                  "PlayButton");
  menu::TapButton("GarageButton", buttons.transform(), {0, -1.1f, 0}, {3.6f, 0.9f}, colors::kOrange, "GARAGE", menuObject,
                  "Gerage");
  const float row = -half.y + menu::kBannerHigh + 0.45f;  // clear of the banner
  struct Small {
    const char* name;
    const char* caption;
    const char* method;
    Color face;
  };
  const Small small[] = {{"RateButton", "RATE US", "RateUsButton", colors::kBlue},
                         {"PrivacyButton", "PRIVACY", "PrivacyPolicyButton", colors::kSlate},
                         {"SettingsButton", "SETTINGS", "SettingsButton", colors::kSlate},
                         {"ExitButton", "EXIT", "BackButton", colors::kRed}};
  for (int i = 0; i < 4; ++i) {
    engine::Button& button = menu::TapButton(small[i].name, buttons.transform(), {-3.9f + 2.6f * static_cast<float>(i), row, 0},
                                             {2.3f, 0.7f}, small[i].face, small[i].caption, menuObject, small[i].method);
    hud::Anchor(button.gameObject(), {0, -1});
  }

  controller.AdIcons = IconContainer(hud, half);
  controller.privacyPopup = PrivacyPopup(hud, menuObject);
  controller.exitPopup = menu::ExitPopup("ExitPopup", hud, menuObject, {"ExitPopUpButton", 0}, {"ExitPopUpButton", 1});
  controller.settingsPopup = SettingsPopup(hud, menuObject);

  // The first fetcher survives the scene; a later menu's copy destroys itself. With no address
  // it fetches nothing unless the app names a catalogue.
  GameObject& fetcher = GameObject::Create("ServerIconAD");
  auto& server = fetcher.AddComponent<ServerIconAD>();
  server.iconSide = kIconPixels;
  for (const char* slot : {"IconSlot1", "IconSlot2"}) {
    if (Transform* found = controller.AdIcons->transform().Find(slot)) server.iconsPlacements.emplace_back(found->gameObject());
  }

  menu::ToMenuLayer(hudObject);
}

}  // namespace scenes
