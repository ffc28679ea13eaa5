/*
 * Builds a small tree of UI objects once and rewrites it every frame from copies of the installed
 * ad network's state. Install makes the camera and has Build lay out the card, hidden; LateUpdate
 * then passes the state to ShowCard and ShowViews, and PlaceholderFor adds a box the first time a
 * view is met. Input runs the other way: button listeners look up the network at the moment of the
 * tap and call its Close or Click methods. The screen decides nothing about an advertisement
 * itself; it shows what the network reports.
 */
#include "platform/ads_sdk/simulated_ad_screen.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/ads_sdk/ad_mediation.h"
#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace engine {
namespace {

// Above the game's own overlays (depth 100 and up).
constexpr float kCameraDepth = 1000;
// The UI sits this far in front of its camera, past the near plane.
constexpr float kInFront = 1;

// The card, in the reference layout's units (0.01 a pixel).
constexpr Vector2 kCard{7.2f, 4.0f};
constexpr float kBandHeight = 1.5f;
constexpr float kCloseSize = 0.6f;

const Color kVeil{0, 0, 0, 0.9f};
const Color kPaper{0.96f, 0.96f, 0.98f};
const Color kInk{0.10f, 0.12f, 0.20f};
const Color kGrey{0.45f, 0.47f, 0.52f};
const Color kRewardGreen{0.12f, 0.58f, 0.25f};
const Color kCloseBack{0.12f, 0.12f, 0.16f};
// Placeholders let the screen under them show through a little (a real view is opaque).
constexpr float kPlaceholderAlpha = 0.85f;
// Which takes a pointer where they overlap, lowest first: a placeholder, the card's veil (every
// pointer the card's own parts leave, placeholders' ones included), its body, its close button.
constexpr int kViewOrder = 0;
constexpr int kVeilOrder = 1;
constexpr int kBodyOrder = 2;
constexpr int kCloseOrder = 3;

std::string_view CardTitle(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "INTERSTITIAL";
    case AdFormat::Rewarded: return "REWARDED VIDEO";
    case AdFormat::AppOpen: return "APP OPEN";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::MRec: return "MREC";
  }
  return "";
}

Color BandColour(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return {0.93f, 0.66f, 0.12f};
    case AdFormat::AppOpen: return {0.25f, 0.65f, 0.40f};
    default: return {0.22f, 0.48f, 0.85f};
  }
}

// Where an anchor puts a box, as -1, 0 or 1 on each axis.
Vector2 AnchorDirection(AdViewPosition anchor) {
  switch (anchor) {
    case AdViewPosition::TopLeft: return {-1, 1};
    case AdViewPosition::TopCenter: return {0, 1};
    case AdViewPosition::TopRight: return {1, 1};
    case AdViewPosition::Centered: return {0, 0};
    case AdViewPosition::CenterLeft: return {-1, 0};
    case AdViewPosition::CenterRight: return {1, 0};
    case AdViewPosition::BottomLeft: return {-1, -1};
    case AdViewPosition::BottomCenter: return {0, -1};
    case AdViewPosition::BottomRight: return {1, -1};
  }
  return {0, -1};
}

// "BANNER AD  320×50", "BANNER AD  full width", "MREC AD  300×250".
std::string PlaceholderText(const AdViewState& view) {
  const std::string size = view.adaptive ? "full width"
                                         : std::to_string(static_cast<int>(view.width)) + "\u00d7" +
                                               std::to_string(static_cast<int>(view.height));
  return std::string(CardTitle(view.format)) + " AD  " + size;
}

// Null when the engine has no AdMediation, and also when the installed network is of another kind,
// as the cast then fails. Callers ask anew each time and keep no pointer, because SetNetwork may
// have replaced the network since.
SimulatedAdNetwork* InstalledNetwork() {
  AdMediation* ads = Engine::Current().FindService<AdMediation>();
  return ads ? dynamic_cast<SimulatedAdNetwork*>(&ads->network()) : nullptr;
}

GameObject& Make(const std::string& name, GameObject& parent, Vector2 at) {
  GameObject& object = GameObject::Create(name, &parent.transform());
  object.SetLayer(SimulatedAdScreen::kLayer);
  object.transform().SetLocalPosition({at.x, at.y, 0});
  return object;
}

// Only the veil takes pointers through its image. The other boxes pass false, so that a pointer on
// them falls to a click area: the band and the tag, say, to the paper's.
Image& AddBox(GameObject& object, Vector2 size, Color colour, bool takesPointers) {
  auto& box = object.AddComponent<Image>();
  box.size = size;
  box.color = colour;
  box.raycastTarget = takesPointers;
  return box;
}

// A box that is the advertisement's own: a tap on it is the advertisement's click.
Button& AddClickArea(GameObject& object, Vector2 size, int order, std::function<void(SimulatedAdNetwork&)> click) {
  auto& button = object.AddComponent<Button>();
  button.size = size;
  button.sortingOrder = order;
  // The listener finds the network when tapped, not when built, so a network installed later is
  // served too and a tap with none installed does nothing.
  button.onClick.AddListener([click = std::move(click)] {
    if (SimulatedAdNetwork* network = InstalledNetwork()) click(*network);
  });
  return button;
}

TextLabel& AddText(GameObject& object, const std::string& text, float size, Color colour) {
  auto& label = object.AddComponent<TextLabel>();
  label.text = text;
  label.characterSize = size;
  label.color = colour;
  return label;
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

SimulatedAdScreen& SimulatedAdScreen::Install(Engine& engine) {
  if (auto* screen = engine.FindObjectOfType<SimulatedAdScreen>(true)) return *screen;
  SimulatedAdScreen* screen = nullptr;
  engine.Build([&] {
    GameObject& root = GameObject::Create("SimulatedAdScreen");
    root.SetLayer(kLayer);
    // The HUD camera's Awake makes it the UI layer; the build holds Awake back till the end.
    auto& camera = root.AddComponent<Camera>();
    camera.depth = kCameraDepth;
    camera.cullingMask = 1u << kLayer;
    screen = &root.AddComponent<SimulatedAdScreen>();
    screen->hud_ = root.AddComponent<HudCamera>();
    // The screen's own Build, not the engine's; it hangs everything on gameObject(), so the
    // component has to be attached first.
    screen->Build();
    DontDestroyOnLoad(root);
  });
  return *screen;
}

void SimulatedAdScreen::Build() {
  GameObject& root = gameObject();
  GameObject& views = Make("AdViews", root, {});
  // Make puts its object at z 0, so the distance from the camera is set afterwards; the children
  // inherit it and can stay at 0.
  views.transform().SetLocalPosition({0, 0, kInFront});
  views_ = views;

  GameObject& card = Make(kCardName, root, {});
  card.transform().SetLocalPosition({0, 0, kInFront});
  card.SetActive(false);
  veil_ = AddBox(card, {1, 1}, kVeil, true);  // sized to the screen each frame
  veil_->sortingOrder = kVeilOrder;
  card_ = card;
  GameObject& paper = Make("Paper", card, {});
  AddBox(paper, kCard, kPaper, false);
  AddClickArea(paper, kCard, kBodyOrder, [](SimulatedAdNetwork& network) { network.ClickFullScreen(); });
  // The card's top edge is at 4.0 / 2 = 2.0; less half the band, 0.75, that gives a centre of
  // 1.25, and the band covers 0.5 to 2.0.
  const float bandY = kCard.y / 2 - kBandHeight / 2;
  GameObject& band = Make("Band", card, {0, bandY});
  band_ = AddBox(band, {kCard.x, kBandHeight}, BandColour(AdFormat::Interstitial), false);
  title_ = AddText(Make("Format", card, {0, bandY}), "", 0.6f, Color::white());
  GameObject& tag = Make("AdTag", card, {-kCard.x / 2 + 0.45f, kCard.y / 2 - 0.3f});
  AddBox(tag, {0.6f, 0.36f}, Color(1, 1, 1, 0.9f), false);
  AddText(tag, "AD", 0.26f, kInk);
  AddText(Make("Caption", card, {0, 0.15f}), "A simulated advertisement", 0.36f, kInk);
  unit_ = AddText(Make("Unit", card, {0, -0.35f}), "", 0.24f, kGrey);
  countdown_ = AddText(Make("Countdown", card, {0, -1.2f}), "", 0.42f, kInk);
  // Sits exactly where the countdown does; ShowCard empties that text once the card is closable,
  // so the two do not overprint.
  GameObject& reward = Make("Reward", card, {0, -1.2f});
  AddText(reward, "Reward earned", 0.42f, kRewardGreen);
  reward.SetActive(false);
  reward_ = reward;

  GameObject& close =
      Make(kCloseButtonName, card, {kCard.x / 2 - kCloseSize / 2 - 0.15f, kCard.y / 2 - kCloseSize / 2 - 0.15f});
  AddBox(close, {kCloseSize, kCloseSize}, kCloseBack, false);
  AddText(close, "\u00d7", 0.55f, Color::white());
  // This area lies over the paper's; without the higher order a tap here could count as a click on
  // the advertisement instead of closing it.
  AddClickArea(close, {kCloseSize, kCloseSize}, kCloseOrder, [](SimulatedAdNetwork& network) { network.Close(); });
  close.SetActive(false);
  closeButton_ = close;
}

void SimulatedAdScreen::LateUpdate() {
  SimulatedAdNetwork* network = InstalledNetwork();
  const std::optional<FullScreenAdState> state = network ? network->fullScreen() : std::nullopt;
  ShowCard(state ? &*state : nullptr);
  ShowViews(network ? network->views() : std::vector<AdViewState>{});
}

void SimulatedAdScreen::ShowCard(const FullScreenAdState* state) {
  SetActive(card_, state != nullptr);
  if (!state) return;
  const Vector2 half = hud_->halfExtents();
  // The extra 0.1 lets the veil overhang each edge by 0.05: half extents of 6.4 and 3.6 give 12.9
  // by 7.3.
  veil_->size = {half.x * 2 + 0.1f, half.y * 2 + 0.1f};
  band_->color = BandColour(state->format);
  title_->text = CardTitle(state->format);
  unit_->text = state->adUnitId;
  if (state->closable) {
    countdown_->text.clear();
  } else {
    // Rounding up keeps the last second at 1 rather than 0 while time remains: 4.2 left shows 5,
    // 0.3 shows 1.
    const int seconds = static_cast<int>(std::ceil(state->secondsLeft));
    countdown_->text = std::string(state->rewarded ? "Reward in " : "Close in ") + std::to_string(seconds) + " s";
  }
  SetActive(reward_, state->rewarded && state->rewardEarned);
  SetActive(closeButton_, state->closable);
}

void SimulatedAdScreen::ShowViews(const std::vector<AdViewState>& views) {
  const Vector2 half = hud_->halfExtents();
  const float unitsPerPoint = hud_->unitsPerPixel;
  for (const AdViewState& view : views) {
    Placeholder& placeholder = PlaceholderFor(view);
    SetActive(placeholder.object, view.drawn());
    if (!view.drawn()) continue;
    // At 0.01 units a point a 320 x 50 banner becomes 3.2 by 0.5; an adaptive one takes the full
    // width but keeps its own height.
    const Vector2 size{view.adaptive ? half.x * 2 : view.width * unitsPerPoint, view.height * unitsPerPoint};
    const Vector2 direction = AnchorDirection(view.anchor);
    // Pulls the box in by half its size so that its edge meets the screen's: at the bottom centre
    // of a screen 3.6 units from middle to edge, a box 0.5 high lands at y = -(3.6 - 0.25) =
    // -3.35. A 0 on an axis centres it there.
    placeholder.object->transform().SetLocalPosition(
        {direction.x * (half.x - size.x / 2), direction.y * (half.y - size.y / 2), 0});
    placeholder.box->size = size;
    placeholder.clickArea->size = size;
    placeholder.box->color = Color(view.colour.r, view.colour.g, view.colour.b, kPlaceholderAlpha);
    placeholder.label->text = PlaceholderText(view);
  }
}

// Finds the box by format and unit id together, and passes over an entry whose object is gone,
// making a new one instead. The returned reference holds only until the next call, because
// push_back may move the vector's elements.
SimulatedAdScreen::Placeholder& SimulatedAdScreen::PlaceholderFor(const AdViewState& view) {
  for (Placeholder& p : placeholders_) {
    if (p.format == view.format && p.adUnitId == view.adUnitId && p.object) return p;
  }
  const bool banner = view.format == AdFormat::Banner;
  GameObject& object = Make(banner ? "BannerPlaceholder" : "MRecPlaceholder", *views_, {});
  Image& box = AddBox(object, {}, view.colour, false);
  // A view on a phone is the SDK's, over the game: it takes the taps on it, none reach the game.
  Button& clickArea = AddClickArea(object, {}, kViewOrder, [format = view.format, unit = view.adUnitId](SimulatedAdNetwork& network) {
    // Format and unit are captured by value: the listener outlives the view, which belongs to a
    // vector made for one frame.
    network.ClickView(format, unit);
  });
  TextLabel& label = AddText(Make("Label", object, {}), "", banner ? 0.22f : 0.3f, kInk);
  placeholders_.push_back({view.format, view.adUnitId, object, box, clickArea, label});
  return placeholders_.back();
}

}  // namespace engine
