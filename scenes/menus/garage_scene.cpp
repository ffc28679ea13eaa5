/*
 * Assembles the garage from code: a lit room with a bike and rider on a turntable, a camera for
 * that set, and a flat HUD. BuildGarage makes the 3D set first and keeps the materials Turntable
 * returns, because the two carousels must hold the very materials the meshes wear. It then puts
 * both carousels and the controller on one "Garage" object, which the tab, arrow and purchase
 * buttons reach by method name. As the widgets are made, references to them go into those three
 * components. The move to the menu layer comes last and pairs with the layer mask set in Camera3D.
 */
#include "scenes/menus/garage_scene.h"

#include <memory>
#include <string>

#include "core/bg_sound_controller.h"
#include "core/saved_keys.h"
#include "core/scene_names.h"
#include "effects/pair_rotate.h"
#include "menus/change_bike_color.h"
#include "menus/change_character.h"
#include "menus/garage_controller.h"
#include "platform/render/camera.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/render/scene/texture_generator.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"
#include "scenes/menus/garage_look.h"
#include "scenes/menus/menu_art.h"
#include "scenes/menus/menu_kit.h"
#include "scenes/race/hud_kit.h"
#include "scenes/menus/scene_exit.h"
#include "scenes/menus/showroom_kit.h"
#include "scenes/race/bike_models.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using menu::kFront;
using menu::kPopupOrder;
namespace colors = menu::colors;

// Used for both the plate and the bike's local height, so the bike keeps standing on the surface
// when this changes.
constexpr float kTurntableTop = 0.12f;
// Length of a full bar. Centred at 0.8, the fill runs from 0.8 - 1.15 = -0.35 to 1.95; the track
// is 0.08 longer and so shows 0.04 past each end.
constexpr float kBarLength = 2.3f;
constexpr float kBarCentre = 0.8f;  // right of the bar names

using showroom::NewMaterial;
using showroom::Shape;

// The showroom: sky, lights, floor, two walls and the lamps above the turntable.
void Showroom() {
  showroom::SkyAndLights(Color(0.03f, 0.04f, 0.09f), Color(0.16f, 0.14f, 0.26f), Color(0.36f, 0.36f, 0.44f));

  auto floorTiles = engine::TextureGenerator::Checker(128, 8, Color(0.16f, 0.16f, 0.2f), Color(0.2f, 0.2f, 0.25f));
  auto floor = NewMaterial("garage floor", Color::white(), floorTiles);
  floor->mainTextureScale = {6, 6};
  // The slab is 0.1 thick and centred at -0.05, which puts its top face at y = 0, the level the
  // walls stand on.
  Shape("Floor", nullptr, engine::MeshBuilder::Box({30, 0.1f, 30}), {0, -0.05f, 0}, floor);
  auto bricks = engine::TextureGenerator::BrickWall(256, 5, Color(0.32f, 0.2f, 0.18f), Color(0.15f, 0.14f, 0.14f));
  auto wall = NewMaterial("garage wall", Color(0.8f, 0.8f, 0.85f), bricks);
  wall->mainTextureScale = {5, 2};
  // Walls stand at z = -6 and x = -6 only; the camera looks in from positive x and z, so the two
  // open sides are behind it.
  Shape("Back Wall", nullptr, engine::MeshBuilder::Box({30, 8, 0.2f}), {0, 4, -6}, wall);
  Shape("Side Wall", nullptr, engine::MeshBuilder::Box({0.2f, 8, 30}), {-6, 4, 0}, wall);
  auto lamp = NewMaterial("lamp", Color(1, 0.95f, 0.8f));
  // Unlit, so the lamps show their own bright colour whatever the scene's lights do to them.
  lamp->unlit = true;
  for (float x : {-1.2f, 1.2f}) Shape("Lamp", nullptr, engine::MeshBuilder::Box({0.25f, 0.06f, 2.4f}), {x, 4.2f, 0}, lamp);
}

// Materials handed from the 3D set to the carousels. The pointers are shared with the meshes, so a
// change made through them shows on the stage. Position in each list carries the meaning, so the
// order must not change.
struct Models {
  std::vector<std::shared_ptr<Material>> bike;   // ChangeBikeColor's: 0 metal, 1-3 paint, 4 tyres
  std::vector<std::shared_ptr<Material>> rider;  // ChangeCharacter's: 0 suit, 1 helmet, then boots and visor
};

// The turntable with the garage bike and its rider on it.
Models Turntable() {
  Models out;
  // The bike is a child of this object and the rider sits on the bike's seat, so the motion of
  // PairRotate carries both.
  GameObject& table = GameObject::Create("Turntable");
  table.AddComponent<PairRotate>();
  showroom::TurntablePlate(table.transform(), kTurntableTop, Color(1.0f, 0.6f, 0.15f));

  RaceLook look;
  // The dark and skin materials do double duty: they dress the figures through the look, and later
  // become entries 2 and 3 of the rider's list as boots and visor.
  look.bikeDark = NewMaterial("boots", Color(0.1f, 0.1f, 0.12f));
  look.bikeChrome = NewMaterial("chrome", Color(0.8f, 0.82f, 0.86f));
  look.riderSkin = NewMaterial("visor", Color(0.1f, 0.12f, 0.16f));
  GameObject& bike = GameObject::Create("GarageBike", &table.transform());
  bike.transform().SetLocalPosition({0, kTurntableTop, 0});
  // The returned seat is where BuildRiderFigure attaches the rider, so the body has to be built
  // first.
  GameObject& seat = BuildBikeBody(bike, 0, Color::white(), look);

  // One material per part, even where the colours are equal, so that each part can be given its
  // own look later.
  auto metal = NewMaterial("bike metal", Color(0.8f, 0.82f, 0.86f));
  auto paint = NewMaterial("bike paint", Color::white());
  auto tank = NewMaterial("bike tank", Color::white());
  auto fender = NewMaterial("bike fender", Color::white());
  auto tyres = NewMaterial("bike tyres", Color::white());
  // Looks the body up by name. If "Body" or its renderer is absent, the body keeps the materials
  // BuildBikeBody gave it and will not follow the bike carousel.
  Transform* body = bike.transform().Find("Body");
  if (auto* renderer = body ? body->gameObject().GetComponent<engine::MeshRenderer>() : nullptr) {
    renderer->materials = {paint, tyres, metal};  // by sub-mesh: paint, dark parts, metal
  }
  // Tank and fender are shapes of their own rather than sub-meshes of the body, each with its own
  // entry (2 and 3) in the bike's list.
  Shape("Tank", &bike.transform(), engine::MeshBuilder::Sphere(0.5f, 20, 10), {0, 0.99f, 0.18f}, tank, {0.32f, 0.2f, 0.5f});
  Shape("Fender", &bike.transform(), engine::MeshBuilder::Box({0.2f, 0.04f, 0.5f}), {0, 0.62f, 0.74f}, fender);
  // This order differs from the body's sub-mesh order above: paint is sub-mesh 0 there but entry 1
  // here.
  out.bike = {metal, paint, tank, fender, tyres};

  GameObject& rider = BuildRiderFigure(seat, Color::white(), Color::white(), look);
  const auto suit = garage_look::MaterialsNamed(rider, "suit");
  const auto helmet = garage_look::MaterialsNamed(rider, "helmet");
  // Both lists are tested because front() on an empty vector is undefined. If either name finds
  // nothing, out.rider stays empty, so users of the list must not assume four entries.
  if (!suit.empty() && !helmet.empty()) out.rider = {suit.front(), helmet.front(), look.bikeDark, look.riderSkin};
  return out;
}

// Places the camera to one side, above the bike and aimed near its middle, with a 36 degree field
// of view.
void Camera3D() {
  GameObject& camera = GameObject::Create("GarageCamera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({4.4f, 2.1f, 3.7f});
  camera.transform().LookAt({0.1f, 0.8f, 0});
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.fieldOfView = 36;
  // Clears one bit of the scene mask: 1u << kLayer is that layer's bit and ~ keeps the others.
  // Without this the 3D camera would also draw objects on the menu layer.
  lens.cullingMask = engine::kSceneLayers & ~(1u << menu::kLayer);
}

// Builds one stat row of caption, dark track and coloured fill, and returns the fill so that the
// controller can hold it. The name is the visible caption as well as the prefix of the object
// names, such as "SPEEDBar".
engine::Image& Bar(Transform& panel, const std::string& name, float y, Color color) {
  menu::Label(name + "Label", panel, {-1.55f, y, 0}, name, 0.24f, colors::kMuted, engine::TextAnchor::MiddleLeft);
  menu::Picture(name + "Track", panel, {kBarCentre, y, 0.02f}, {kBarLength + 0.08f, 0.24f}, menu_art::kButton, Color(0, 0, 0, 0.5f));
  GameObject& fill = GameObject::Create(name + "Bar", &panel);
  // The bar grows to the right from its left end, where its origin is.
  fill.transform().SetLocalPosition({kBarCentre - kBarLength / 2, y, 0});
  auto& image = fill.AddComponent<engine::Image>();
  image.spriteName = menu_art::kButton;
  image.size = {kBarLength, 0.18f};
  // Shifts the picture half its length to the right, so its left end lies on the object's origin.
  // Scaling the object in x then keeps the left end fixed at -0.35.
  image.center = {kBarLength / 2, 0};
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// Builds a hidden badge and reports its price label through the reference argument. The label
// starts blank and belongs to the badge, so the pointer is good only while the badge lives.
GameObject& LockBadge(Transform& hud, const std::string& name, Vector2 at, engine::TextLabel*& price) {
  GameObject& badge = GameObject::Create(name, &hud);
  badge.transform().SetLocalPosition({at.x, at.y, menu::kScreenZ});
  menu::Picture("Plate", badge.transform(), {0, 0, 0.05f}, {2.6f, 0.95f}, menu_art::kPanel, Color(0.05f, 0.05f, 0.1f, 0.75f));
  menu::Picture("Icon", badge.transform(), {-0.9f, 0, 0}, {0.55f, 0.55f}, menu_art::kLock, colors::kGold);
  // The name also picks the wording: exactly "BikeLock" gives the bike texts, and any other name
  // gives the outfit texts.
  menu::Label("Caption", badge.transform(), {0, 0.68f, 0}, name == "BikeLock" ? "LOCKED BIKE" : "LOCKED OUTFIT", 0.22f,
              colors::kGold);
  price = &menu::Label(name == "BikeLock" ? "BikePrice" : "OutfitPrice", badge.transform(), {0.25f, 0, 0}, "", 0.22f);
  badge.SetActive(false);
  return badge;
}

// Builds one purchase pop-up and returns its amount label through the reference. The word in
// "what" goes into the title and is compared with "BIKE" to name that label, so its spelling
// matters.
GameObject& PurchasePopup(Transform& hud, const std::string& name, const std::string& what, GameObject& screen,
                          engine::TextLabel*& amount) {
  GameObject& popup = menu::Popup(name, hud, {6.4f, 3.6f}, "BUY THIS " + what + "?");
  menu::Picture("Coin", popup.transform(), {-0.75f, 0.3f, kFront}, {0.6f, 0.6f}, menu_art::kCoin);
  amount = &menu::Label(what == "BIKE" ? "BikeAmount" : "OutfitAmount", popup.transform(), {-0.35f, 0.3f, kFront}, "0", 0.55f,
                        colors::kGold, engine::TextAnchor::MiddleLeft);
  // Both pop-ups call the same two methods with no argument, so the receiver has to know for
  // itself which purchase is open. The order is one above kPopupOrder, to rank over the pop-up.
  menu::ToolkitButton("NoButton", popup.transform(), {-1.45f, -1.0f, kFront}, {2.4f, 0.8f}, colors::kSlate, "NOT NOW", screen,
                      "NoPurchaseButton", kPopupOrder + 1);
  menu::ToolkitButton("YesButton", popup.transform(), {1.45f, -1.0f, kFront}, {2.4f, 0.8f}, colors::kGreen, "BUY", screen,
                      "YesPurchaseButton", kPopupOrder + 1);
  return popup;
}

GameObject& NotEnoughCoins(Transform& hud) {
  GameObject& popup = menu::Popup("NotEnoughCoinsPopup", hud, {6.0f, 3.2f}, "NOT ENOUGH COINS");
  // In front of the purchase pop-up it opens over.
  popup.transform().SetLocalPosition({0, 0, menu::kPopupZ - 0.5f});
  menu::Label("Body", popup.transform(), {0, 0.2f, kFront}, "Win races to earn more coins.", 0.3f, colors::kMuted);
  // This button names no target method; the listener below does its whole job of closing the
  // pop-up.
  engine::Button& ok = menu::PlainButton("OkButton", popup.transform(), {0, -0.9f, kFront}, {2.4f, 0.8f}, colors::kBlue, "OK",
                                         kPopupOrder + 1);
  // Captures a Ref instead of a plain reference, so a click that comes after the pop-up is gone
  // finds null and does nothing more than play the sound.
  ok.onClick.AddListener([shown = engine::Ref<GameObject>(popup)] {
    PlayClickIfSoundOn();
    if (GameObject* live = shown.get()) live->SetActive(false);
  });
  return popup;
}

// Each SceneExit holds a single scene name, so every destination gets an object of its own for a
// button to call "Leave" on.
GameObject& Exit(const char* name, const char* scene) {
  GameObject& exit = GameObject::Create(name);
  exit.AddComponent<SceneExit>().sceneName = scene;
  return exit;
}

}  // namespace

void BuildGarage() {
  Showroom();
  // Has to come before the carousels are wired, since they receive these materials.
  const Models models = Turntable();
  Camera3D();

  GameObject& hudObject = menu::Hud();
  Transform& hud = hudObject.transform();
  const Vector2 half = menu::HalfScreen();
  GameObject& screen = GameObject::Create("Garage");
  auto& bike = screen.AddComponent<ChangeBikeColor>();
  auto& dress = screen.AddComponent<ChangeCharacter>();
  auto& garage = screen.AddComponent<GarageController>();  // after the carousels: its Start runs last

  // Title bar: back to the menu, the title, the balance.
  Transform& bar = menu::TitleBar(hud, "GARAGE");
  GameObject& toMenu = Exit("ToMenu", scene_names::kMainMenu);
  engine::Button& back = menu::TapButton("BackButton", bar, {-half.x + 1.0f, 0, kFront}, {1.5f, 0.75f},
                                         colors::kSlate, "", toMenu, "Leave");
  menu::Picture("Arrow", back.transform(), {0, 0, 2 * kFront}, {0.5f, 0.5f}, menu_art::kArrow).flipX = true;
  // Anchors name the side the offset was measured from: -1 goes with -half.x and 1 with half.x.
  // Keep the two in agreement when moving a widget.
  hud::Anchor(back.gameObject(), {-1, 0});
  hud::Anchor(menu::Picture("Coin", bar, {half.x - 2.3f, 0, 0}, {0.5f, 0.5f}, menu_art::kCoin).gameObject(), {1, 0});
  // The text is the saved balance at the moment the scene is built.
  hud::Anchor(menu::Label("CoinsText", bar, {half.x - 1.9f, 0, 0},
                          std::to_string(engine::PlayerPrefs::GetInt(keys::kCoins)), 0.4f, colors::kGold,
                          engine::TextAnchor::MiddleLeft)
                  .gameObject(),
              {1, 0});

  GameObject& controls = GameObject::Create("Controls", &hud);
  controls.transform().SetLocalPosition({0, 0, menu::kScreenZ});
  Transform& c = controls.transform();
  // Tabs, each with the marker shown while it is current.
  const float tabX = -half.x + 1.5f;
  // Tabs are 2.4 wide and centred 1.5 in from the edge, which leaves a margin of 1.5 - 1.2 = 0.3.
  engine::SpriteButton& bikeTab =
      menu::ToolkitButton("BikeTab", c, {tabX, 1.9f, 0}, {2.4f, 0.75f}, colors::kBlue, "BIKES", screen, "SelectBikeButton");
  engine::SpriteButton& outfitTab =
      menu::ToolkitButton("OutfitTab", c, {tabX, 1.0f, 0}, {2.4f, 0.75f}, colors::kBlue, "RIDER", screen, "SelectCharacterButton");
  // A child of its tab, so it follows the tab's anchoring. It is 0.25 larger both ways, which
  // leaves a rim of 0.125 around the face.
  garage.bikeHighlighter =
      menu::Picture("Current", bikeTab.transform(), {0, 0, 2 * kFront}, {2.65f, 1.0f}, menu_art::kFrame, colors::kGold).gameObject();
  hud::Anchor(bikeTab.gameObject(), {-1, 0});
  hud::Anchor(outfitTab.gameObject(), {-1, 0});
  garage.charHighlighter =
      menu::Picture("Current", outfitTab.transform(), {0, 0, 2 * kFront}, {2.65f, 1.0f}, menu_art::kFrame, colors::kGold).gameObject();

  // Browsing, either side of the turntable.
  menu::ToolkitButton("PrevButton", c, {-3.1f, -0.1f, 0}, {0.9f, 1.1f}, colors::kSlate, "", screen, "BackButton");
  // Find must succeed here, because its result is dereferenced at once; the name has to match the
  // button made just above. That button calls the method "BackButton" on the screen, which is
  // unrelated to the title bar's object of the same name.
  menu::Picture("Arrow", *c.Find("PrevButton"), {0, 0, kFront}, {0.55f, 0.55f}, menu_art::kArrow).flipX = true;
  menu::ToolkitButton("NextButton", c, {3.1f, -0.1f, 0}, {0.9f, 1.1f}, colors::kSlate, "", screen, "NextButton");
  menu::Picture("Arrow", *c.Find("NextButton"), {0, 0, kFront}, {0.55f, 0.55f}, menu_art::kArrow);

  // The stats.
  GameObject& stats = GameObject::Create("Stats", &c);
  // The plate is 4.1 wide and sits 0.1 right of this point, so its left edge is 2.3 + 0.1 - 2.05 =
  // 0.35 inside the screen.
  stats.transform().SetLocalPosition({-half.x + 2.3f, -half.y + 1.05f, 0});
  hud::Anchor(stats, {-1, -1});
  menu::Picture("Plate", stats.transform(), {0.1f, 0, 0.05f}, {4.1f, 1.55f}, menu_art::kPanel, Color(0, 0, 0, 0.5f));
  // Rows are 0.45 apart, and each returned fill goes to the controller field for that stat.
  garage.speed = Bar(stats.transform(), "SPEED", 0.45f, colors::kGreen);
  garage.grip = Bar(stats.transform(), "GRIP", 0, colors::kOrange);
  garage.handeling = Bar(stats.transform(), "HANDLING", -0.45f, colors::kBlue);

  // Locks with their prices, the buy buttons and the select button.
  engine::TextLabel* bikePrice = nullptr;
  // Both price pointers are null until LockBadge fills them, so the badges must be built before
  // the carousels are given the labels.
  engine::TextLabel* outfitPrice = nullptr;
  // Right of the turntable, across from the tabs.
  GameObject& bikeLock = LockBadge(hud, "BikeLock", {half.x - 1.5f, 1.75f}, bikePrice);
  GameObject& outfitLock = LockBadge(hud, "OutfitLock", {half.x - 1.5f, 0.45f}, outfitPrice);
  hud::Anchor(bikeLock, {1, 0});
  hud::Anchor(outfitLock, {1, 0});
  // Both buy buttons occupy the same spot and call the same method, so no more than one should be
  // shown at a time. They start hidden, and each carousel gets its own.
  engine::SpriteButton& buyBike =
      menu::ToolkitButton("BuyBikeButton", c, {0, -2.2f, 0}, {2.6f, 0.8f}, colors::kOrange, "BUY BIKE", screen, "UnlockButtonClicked");
  engine::SpriteButton& buyOutfit = menu::ToolkitButton("BuyOutfitButton", c, {0, -2.2f, 0}, {2.6f, 0.8f}, colors::kOrange,
                                                        "BUY OUTFIT", screen, "UnlockButtonClicked");
  buyBike.gameObject().SetActive(false);
  buyOutfit.gameObject().SetActive(false);
  GameObject& toRide = Exit("ToRide", scene_names::kModeSelection);
  // Painted green in its picture: the screen tints the face white, or faint while it is blocked.
  engine::Button& select = menu::TapButton("SelectButton", c, {half.x - 1.9f, -half.y + 0.65f, 0}, {3.0f, 0.85f},
                                           Color::white(), "SELECT", toRide, "Leave");
  // Relies on TapButton having put a Sprite on the button's own object, as the pointer is used
  // unchecked.
  select.GetComponent<engine::Sprite>()->spriteName = menu_art::kGoButton;
  hud::Anchor(select.gameObject(), {1, -1});

  // The carousels.
  bike.bikeMaterial = models.bike;
  bike.bikeBodyTexutre = garage_look::BikeBodies();
  bike.bikeTyreTexutre = garage_look::BikeTyres();
  // The same select button goes to both carousels and to the controller, so a change made by one
  // is seen by the others.
  bike.selectButton = select.gameObject();
  bike.buyButton = buyBike.gameObject();
  bike.bikeLock = bikeLock;
  // The link runs both ways: the carousels know the controller here, and the controller is given
  // the carousels further down.
  bike.garageController = garage;
  bike.bikeCoins = bikePrice;
  // Despite the field's name, this receives the rider's materials, in the order suit, helmet,
  // boots, visor.
  dress.bikeMaterial = models.rider;
  dress.charBodyTexutre = garage_look::OutfitSuits();
  dress.charHelmetTexutre = garage_look::OutfitHelmets();
  dress.selectButton = select.gameObject();
  dress.buyButton = buyOutfit.gameObject();
  dress.charLock = outfitLock;
  dress.garageController = garage;
  dress.charCoins = outfitPrice;

  // The screen.
  engine::TextLabel* bikeAmount = nullptr;
  // Filled in by the PurchasePopup calls below, so the controller's amount fields can be set only
  // after those calls.
  engine::TextLabel* outfitAmount = nullptr;
  garage.changeBikeColor = bike;
  garage.changeBikerDress = dress;
  garage.bikeLock = bikeLock;
  garage.characterLock = outfitLock;
  garage.unlockPopUpBike = PurchasePopup(hud, "UnlockBikePopup", "BIKE", screen, bikeAmount);
  garage.unlockPopUpChar = PurchasePopup(hud, "UnlockOutfitPopup", "OUTFIT", screen, outfitAmount);
  garage.bikeAmount = bikeAmount;
  garage.characterAmount = outfitAmount;
  garage.notEnoughCoinsPopup = NotEnoughCoins(hud);
  garage.selectButton = select.gameObject();

  // Runs last so that the widgets made above are already under the HUD; anything added to it
  // should go before this line.
  menu::ToMenuLayer(hudObject);
}

}  // namespace scenes
