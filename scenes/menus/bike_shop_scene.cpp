/*
 * Builds the bike shop in one pass: a hall with turntables along the x axis, a camera rig, and a
 * HUD of labels, buttons, panels and notices. The helpers in the unnamed namespace each create one
 * group of objects, and BuildBikeShop passes most of the results to a single CarSelection
 * component through its public fields. Most buttons reach that component by method name through
 * the "BikeShop" object, so the strings given here have to match its methods. Object names and the
 * parameter n count from 1, while the arrays count from 0.
 */
#include "scenes/menus/bike_shop_scene.h"

#include <array>
#include <memory>
#include <string>

#include "core/bg_sound_controller.h"
#include "effects/pair_rotate.h"
#include "effects/show_congrats.h"
#include "effects/text_effect.h"
#include "menus/car_selection.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/render/camera.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/texture_generator.h"
#include "scenes/menus/menu_art.h"
#include "scenes/menus/menu_kit.h"
#include "scenes/menus/showroom_kit.h"
#include "scenes/race/hud_kit.h"
#include "scenes/race/bike_models.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using menu::kFront;
using menu::kPopupOrder;
namespace colors = menu::colors;

// The bikes stand in a row along x, this far apart; the rig moves the camera along it.
constexpr float kSpacing = 8.0f;
// Goes both to the plate and to the bike's local height, so the two stay in step; a different
// number in one place would sink the bike or leave it floating.
constexpr float kTableTop = 0.12f;
// Taken from CarSelection's constant, so the three texts that mention the reward follow it when it
// changes.
std::string Reward() { return std::to_string(CarSelection::kRewardCoins); }
// Off the top of the screen: where the watch panel waits.
constexpr float kWantAdHidden = 10.0f;

// What sets one bike apart on show. The price is kept in CarSelection::kPrices and joined to this
// by index.
struct ShopBike {
  const char* name;
  int style;  // scenes::BikeBodyMesh's shape
  Color paint;
  Color ring;
};

// Row i describes the bike whose price is kPrices[i], so the two must keep one order. The length
// is CarSelection::kBikes: a row beyond that count does not compile.
const std::array<ShopBike, CarSelection::kBikes>& Bikes() {
  static const std::array<ShopBike, CarSelection::kBikes> bikes = {{
      {"VIPER", 0, Color(0.15f, 0.45f, 0.95f), Color(0.3f, 0.6f, 1.0f)},
      {"FURY", 1, Color(0.85f, 0.15f, 0.12f), Color(1.0f, 0.35f, 0.2f)},
      {"PHANTOM", 4, Color(0.45f, 0.18f, 0.75f), Color(1.0f, 0.82f, 0.2f)},
  }};
  return bikes;
}

// Unlit, so the colour shows at full strength however dim the hall's own lights are.
std::shared_ptr<engine::Material> Glowing(const std::string& name, Color color) {
  auto material = showroom::NewMaterial(name, color);
  material->unlit = true;
  return material;
}

// A long, dim hall with a pool of light over each turntable.
void Hall() {
  // The hall's lighting is set here once for the whole row; the turntables add only shapes with
  // unlit materials.
  showroom::SkyAndLights(Color(0.02f, 0.03f, 0.07f), Color(0.12f, 0.1f, 0.2f), Color(0.34f, 0.34f, 0.42f));
  // Long enough that the far end never shows, whichever bike the camera frames.
  const float length = kSpacing * (CarSelection::kBikes - 1) + 100;
  // With three bikes the row runs from x = 0 to 16. The hall is then 116 long and centred on x =
  // 8, which leaves 50 beyond the bike at either end.
  const float middle = kSpacing * (CarSelection::kBikes - 1) / 2;
  auto floor = showroom::NewMaterial(
      "shop floor", Color::white(),
      engine::TextureGenerator::Checker(128, 8, Color(0.13f, 0.13f, 0.17f), Color(0.17f, 0.17f, 0.22f)));
  // The repeats grow with the length, one for every 5 units, so the checks keep their size if the
  // row gets longer. Across the depth, 30 / 6 gives the same 5.
  floor->mainTextureScale = {length / 5, 6};
  // Centred half its thickness below zero, so the top face lies at y = 0, where the turntables
  // stand.
  showroom::Shape("Floor", nullptr, engine::MeshBuilder::Box({length, 0.1f, 30}), {middle, -0.05f, 0}, floor);
  auto wall = showroom::NewMaterial(
      "shop wall", Color(0.75f, 0.75f, 0.82f),
      engine::TextureGenerator::Stripes(128, 6, Color(0.2f, 0.21f, 0.27f), Color(0.16f, 0.17f, 0.22f)));
  wall->mainTextureScale = {length / 4, 1};
  showroom::Shape("Back Wall", nullptr, engine::MeshBuilder::Box({length, 8, 0.2f}), {middle, 4, -6}, wall);
  // The wall's front face is at z = -6 + 0.1 = -5.9. The strip reaches -5.88 + 0.025 = -5.855, so
  // it stands just proud of the wall instead of being buried in it.
  showroom::Shape("Neon Strip", nullptr, engine::MeshBuilder::Box({length, 0.08f, 0.05f}), {middle, 0.3f, -5.88f},
                  Glowing("neon strip", Color(1.0f, 0.55f, 0.15f)));
}

// A turntable "Pair<n>" with bike n on it, under its own lamps.
GameObject& Turntable(int n, const ShopBike& model, const RaceLook& look) {
  // Gives 0, 8 and 16 for n = 1, 2 and 3. BuildBikeShop fills camPositions with the same formula,
  // so a change here must be made there too.
  const float x = kSpacing * static_cast<float>(n - 1);
  GameObject& table = GameObject::Create("Pair" + std::to_string(n));
  table.transform().SetLocalPosition({x, 0, 0});
  table.AddComponent<PairRotate>();
  showroom::TurntablePlate(table.transform(), kTableTop, model.ring);
  // A child of the table, so the bike is carried along when PairRotate moves the table.
  GameObject& bike = GameObject::Create("Bike" + std::to_string(n), &table.transform());
  bike.transform().SetLocalPosition({0, kTableTop, 0});
  BuildBikeBody(bike, model.style, model.paint, look);

  auto lamp = Glowing("lamp", Color(1, 0.95f, 0.8f));
  for (float dx : {-1.2f, 1.2f}) {
    // Without a parent the position is in world space, which is why x is added. The lamps stay
    // still while the table moves.
    showroom::Shape("Lamp", nullptr, engine::MeshBuilder::Box({0.25f, 0.06f, 2.4f}), {x + dx, 4.2f, 0}, lamp);
  }
  return table;
}

// The rig at bike 1, its camera framing the bike from the front right as the garage does.
GameObject& CameraRig() {
  // The rig stays at the origin, which is also bike 1's place, and the camera keeps its offset as
  // a child. Moving the rig to x = 8 therefore frames bike 2 just as bike 1 is framed.
  GameObject& rig = GameObject::Create("CameraRig");
  GameObject& camera = GameObject::Create("ShopCamera", &rig.transform());
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({4.4f, 2.1f, 3.7f});
  // Has to follow SetPosition, as the direction is worked out from where the camera stands.
  camera.transform().LookAt({0.1f, 0.8f, 0});
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.fieldOfView = 36;
  // Clears the menu layer's bit, so the HUD, which is put on that layer at the end of
  // BuildBikeShop, stays out of the 3D view.
  lens.cullingMask = engine::kSceneLayers & ~(1u << menu::kLayer);
  return rig;
}

// Play on awake is switched off, or the sound would be heard as the shop opens. BuildBikeShop
// ignores the returned source and sets no CarSelection field from it, so keep the object names as
// they are.
engine::AudioSource& Sound(const char* name, engine::SynthSound sound) {
  auto& source = GameObject::Create(name).AddComponent<engine::AudioSource>();
  source.SetClip(engine::Synthesize(sound));
  source.SetPlayOnAwake(false);
  return source;
}

// Bike n's panel: its name, the lock and the price. Hidden until the shop shows it.
GameObject& SpecsPanel(Transform& hud, int n, const ShopBike& model, Vector2 at, GameObject*& lock) {
  GameObject& panel = GameObject::Create("Specs" + std::to_string(n), &hud);
  panel.transform().SetLocalPosition({at.x, at.y, menu::kScreenZ});
  Transform& p = panel.transform();
  menu::Picture("Plate", p, {0, 0, 0.05f}, {3.2f, 2.0f}, menu_art::kPanel, Color(0.05f, 0.05f, 0.1f, 0.78f));
  menu::Label("Name", p, {0, 0.62f, 0}, model.name, 0.38f, colors::kText);
  // Goes back through the reference parameter, since the return value is already taken by the
  // panel.
  lock = &menu::Picture("Lock", p, {-1.0f, -0.1f, 0}, {0.5f, 0.5f}, menu_art::kLock, colors::kGold).gameObject();
  // n counts from 1 and the prices from 0. The caption follows the price alone: 0 reads FREE and
  // anything above it LOCKED.
  const int price = CarSelection::kPrices[static_cast<std::size_t>(n - 1)];
  menu::Label("Caption", p, {0.25f, -0.1f, 0}, price > 0 ? "LOCKED" : "FREE", 0.26f, colors::kGold);
  menu::Picture("Coin", p, {-0.45f, -0.62f, 0}, {0.4f, 0.4f}, menu_art::kCoin);
  menu::Label("Price", p, {-0.15f, -0.62f, 0}, std::to_string(price), 0.34f, colors::kGold,
              engine::TextAnchor::MiddleLeft);
  panel.SetActive(false);
  return panel;
}

// A notice with a line of text and an OK button under it.
GameObject& Notice(Transform& hud, const std::string& name, const std::string& title, const std::string& body,
                   const std::string& okName, Color ok, engine::Button*& okButton) {
  GameObject& popup = menu::Popup(name, hud, {6.0f, 3.2f}, title);
  menu::Label("Body", popup.transform(), {0, 0.2f, kFront}, body, 0.3f, colors::kMuted);
  // The button comes back without a click handler, so the caller has to attach one. Its order is
  // one above kPopupOrder to put it ahead of the popup it lies on.
  okButton = &menu::PlainButton(okName, popup.transform(), {0, -0.9f, kFront}, {2.4f, 0.8f}, ok, "OK", kPopupOrder + 1);
  return popup;
}

// The OK button closes its own notice.
void ClosesItsNotice(engine::Button& ok, GameObject& notice) {
  // The listener holds an engine::Ref and asks it for the live object at each click. If the notice
  // has been destroyed by then, the click sounds and nothing else happens.
  ok.onClick.AddListener([shown = engine::Ref<GameObject>(notice)] {
    PlayClickIfSoundOn();
    if (GameObject* live = shown.get()) live->SetActive(false);
  });
}

// The watch panel "WantAd", waiting off screen: a video for coins, or no thanks.
GameObject& WantAdPanel(Transform& hud, GameObject& screen, GameObject*& text) {
  GameObject& panel = menu::Popup("WantAd", hud, {6.4f, 3.8f}, "FREE COINS");
  // This panel is hidden by its position, not by being switched off, so it has to be active while
  // it waits above the view.
  panel.SetActive(true);
  panel.transform().SetLocalPosition({0, kWantAdHidden, menu::kPopupZ});
  Transform& p = panel.transform();
  menu::Picture("Coin", p, {-1.6f, 0.35f, kFront}, {0.8f, 0.8f}, menu_art::kCoin);
  // The caller gets the label's object, not the label itself, and stores it as CarSelection's
  // watchText.
  text = &menu::Label("WatchText", p, {0.4f, 0.35f, kFront}, "Watch a short video\nto earn " + Reward() + " coins",
                      0.3f, colors::kText)
              .gameObject();
  menu::ToolkitButton("NoAdButton", p, {-1.45f, -1.1f, kFront}, {2.4f, 0.8f}, colors::kSlate, "NO THANKS", screen,
                      "NoAd", kPopupOrder + 1);
  menu::ToolkitButton("WatchButton", p, {1.45f, -1.1f, kFront}, {2.4f, 0.8f}, colors::kGreen, "WATCH", screen,
                      "ShowRewardedAd", kPopupOrder + 1);
  return panel;
}

// "Congrats" under the HUD camera: scales in over a purchase and hides itself; takes no pointer.
void Congrats(GameObject& hudCamera) {
  GameObject& congrats = GameObject::Create("Congrats", &hudCamera.transform());
  // A smaller z is nearer the viewer, as the plate at +0.05 behind its labels shows, so the extra
  // -0.5 brings this in front of the popups.
  congrats.transform().SetLocalPosition({0, 0.9f, menu::kPopupZ - 0.5f});
  // Zero is where the scaling in begins; at full size it could flash up before ShowCongrats takes
  // over.
  congrats.transform().SetLocalScale(Vector3::zero());
  Transform& c = congrats.transform();
  menu::Picture("Glow", c, {0, 0, 0.1f}, {7.0f, 2.2f}, menu_art::kGlow, Color(1.0f, 0.75f, 0.2f, 0.55f));
  menu::Picture("Plate", c, {0, 0, 0.05f}, {5.6f, 1.6f}, menu_art::kPanel, colors::kPanel);
  menu::Label("Title", c, {0, 0.25f, 0}, "CONGRATULATIONS!", 0.5f, colors::kGold);
  menu::Label("Line", c, {0, -0.35f, 0}, "New bike unlocked", 0.3f, colors::kText);
  congrats.AddComponent<ShowCongrats>();
  congrats.SetActive(false);
}

}  // namespace

void BuildBikeShop() {
  Hall();
  // The same look goes to every Turntable call, so the bikes share these three materials and a
  // change to one shows on them all. The paint comes separately from each ShopBike.
  RaceLook look;
  look.bikeDark = showroom::NewMaterial("bike dark", Color(0.1f, 0.1f, 0.12f));
  look.bikeChrome = showroom::NewMaterial("chrome", Color(0.8f, 0.82f, 0.86f));
  look.riderSkin = showroom::NewMaterial("skin", Color(0.8f, 0.62f, 0.5f));

  GameObject& screen = GameObject::Create("BikeShop");
  auto& shop = screen.AddComponent<CarSelection>();
  for (int n = 1; n <= CarSelection::kBikes; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    shop.pairs[i] = Turntable(n, Bikes()[i], look);
    // Appended in bike order, so entry i is the rig position that frames the bike in pairs[i].
    shop.camPositions.push_back({kSpacing * static_cast<float>(n - 1), 0, 0});
  }
  GameObject& rig = CameraRig();
  shop.mainObj = rig;
  // One camera and one rotation serve the whole row, because only the rig travels from bike to
  // bike.
  shop.camTargets = {rig.transform().Find("ShopCamera")};
  // Read after CameraRig has aimed the camera, so it records the finished angle. Find's result is
  // used at once, so the name must stay the one CameraRig gives.
  shop.camRotations = {rig.transform().Find("ShopCamera")->localRotation()};
  Sound("UnlockSound", engine::SynthSound::Win);
  Sound("UpgradeSound", engine::SynthSound::Jingle);

  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  // Positions are insets from the screen edges: half.x minus something is measured from the right,
  // -half.x plus something from the left. The pair given to hud::Anchor names the matching edge: 1
  // for right or top, -1 for left or bottom, 0 for neither.
  const Vector2 half = menu::HalfScreen();

  // Title bar: back to the menu, the title, the balance and the way to more coins.
  Transform& b = menu::TitleBar(hud, "BIKE SHOP");
  engine::SpriteButton& toMenu = menu::ToolkitButton("MenuButton", b, {-half.x + 1.0f, 0, kFront}, {1.5f, 0.75f},
                                                     colors::kSlate, "", screen, "GotoMenu");
  // The picture points right, as the Next button uses it unflipped, so it is mirrored to point
  // back.
  menu::Picture("Arrow", toMenu.transform(), {0, 0, 2 * kFront}, {0.5f, 0.5f}, menu_art::kArrow).flipX = true;
  hud::Anchor(toMenu.gameObject(), {-1, 0});
  hud::Anchor(menu::Picture("Coin", b, {half.x - 3.5f, 0, 0}, {0.5f, 0.5f}, menu_art::kCoin).gameObject(), {1, 0});
  // Left aligned, so a longer balance grows away from the coin. It has 1.5 units before it meets
  // the "+ FREE" button, whose left edge is at half.x - 0.9 - 0.7.
  engine::TextLabel& coins =
      menu::Label("CoinsText", b, {half.x - 3.1f, 0, 0}, "0", 0.4f, colors::kGold, engine::TextAnchor::MiddleLeft);
  hud::Anchor(coins.gameObject(), {1, 0});
  // Switched on by a reward: each enabling pulses the label once.
  coins.gameObject().AddComponent<TextEffect>().SetEnabled(false);
  hud::Anchor(menu::ToolkitButton("WantAdButton", b, {half.x - 0.9f, 0, kFront}, {1.4f, 0.7f}, colors::kGreen, "+ FREE",
                                  screen, "WantAd")
                  .gameObject(),
              {1, 0});

  // Browsing, either side of the bike; buying or riding it below.
  GameObject& controls = GameObject::Create("Controls", &hud);
  controls.transform().SetLocalPosition({0, 0, menu::kScreenZ});
  Transform& c = controls.transform();
  engine::SpriteButton& back =
      menu::ToolkitButton("BackButton", c, {-3.4f, -0.1f, 0}, {0.9f, 1.1f}, colors::kSlate, "", screen, "BackButton");
  menu::Picture("Arrow", back.transform(), {0, 0, kFront}, {0.55f, 0.55f}, menu_art::kArrow).flipX = true;
  engine::SpriteButton& next =
      menu::ToolkitButton("NextButton", c, {3.4f, -0.1f, 0}, {0.9f, 1.1f}, colors::kSlate, "", screen, "NextButton");
  menu::Picture("Arrow", next.transform(), {0, 0, kFront}, {0.55f, 0.55f}, menu_art::kArrow);
  shop.backBt = back.gameObject();
  shop.nextBt = next.gameObject();
  // Riding and unlocking share this spot, so only one of the two buttons may be active at a time;
  // unlocking starts hidden. At 3.0 wide, a button here ends 1.9 - 1.5 = 0.4 short of the right
  // edge.
  const Vector3 corner{half.x - 1.9f, -half.y + 0.65f, 0};
  engine::SpriteButton& play =
      menu::ToolkitButton("PlayButton", c, corner, {3.0f, 0.85f}, Color::white(), "RIDE", screen, "PlayButton");
  // Replaces the picture ToolkitButton chose; the white passed above leaves its own colours
  // untinted. This relies on the button's object carrying a Sprite.
  play.GetComponent<engine::Sprite>()->spriteName = menu_art::kGoButton;
  engine::SpriteButton& unlock =
      menu::ToolkitButton("UnlockButton", c, corner, {3.0f, 0.85f}, colors::kOrange, "UNLOCK", screen, "UnlockButton");
  unlock.gameObject().SetActive(false);
  hud::Anchor(play.gameObject(), {1, -1});
  hud::Anchor(unlock.gameObject(), {1, -1});
  shop.playBtn = play.gameObject();
  shop.unlockBtn = unlock.gameObject();

  for (int n = 1; n <= CarSelection::kBikes; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    GameObject* lock = nullptr;
    // The panels all lie on the same spot, so they have to be shown one at a time.
    GameObject& specs = SpecsPanel(hud, n, Bikes()[i], {half.x - 2.0f, 1.55f}, lock);
    hud::Anchor(specs, {1, 1});
    shop.specs[i] = specs;
    if (n == 2) shop.lock2 = lock;
  }

  // The panel and notices, over everything else.
  GameObject* watchText = nullptr;
  WantAdPanel(hud, screen, watchText);
  shop.watchText = watchText;
  // Shared by the three notices. Each Notice call overwrites it, so a button's handler must be
  // attached before the next notice is built.
  engine::Button* ok = nullptr;
  GameObject& noAd = Notice(hud, "AdNotAvailable", "NO VIDEO RIGHT NOW", "Please try again in a moment.", "AdOkButton",
                            colors::kBlue, ok);
  // Unlike the other two, this button calls "wait" on the screen object, so closing the notice is
  // left to CarSelection, which gets it as adimage.
  ok->onClick.AddBinding(screen, "wait");
  shop.adimage = noAd;
  GameObject& tooFew = Notice(hud, "NotEnoughCoins", "NOT ENOUGH COINS",
                              "Watch a video to earn " + Reward() + " coins.", "CoinsOkButton", colors::kBlue, ok);
  ClosesItsNotice(*ok, tooFew);
  shop.notEnoughCoins = tooFew;
  GameObject& paid = Notice(hud, "CoinsEarned", "+" + Reward() + " COINS", "Spend them on a new bike!",
                            "EarnedOkButton", colors::kGreen, ok);
  ClosesItsNotice(*ok, paid);
  shop.earned = paid;
  Congrats(hudObject);

  // Has to stay last: an object added under the HUD afterwards would miss the change of layer.
  menu::ToMenuLayer(hudObject);
}

}  // namespace scenes
