/*
 * Assembles menu screens from game objects that carry sprites, labels, buttons and pointer
 * blockers, all in the space of one HUD camera. Hud comes first, since it registers the art the
 * other helpers name and makes the root they build under; ToMenuLayer comes last, over the
 * finished tree. Faces, plates, dimming and spinner dots are all sprites made through Picture.
 * Stacking has two sides: z decides what is drawn over what, sortingOrder what gets the pointer,
 * so an overlay has to set both.
 */
#include "scenes/menus/menu_kit.h"

#include <algorithm>
#include <cmath>

#include "effects/loading_circle.h"
#include "platform/audio/synth_clips.h"
#include "platform/render/camera.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/pointer_target.h"
#include "scenes/menus/menu_art.h"
#include "scenes/race/hud_kit.h"

namespace scenes::menu {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Larger than the view at any screen shape from 4:3 to 32:9.
constexpr Vector2 kWholeScreen{40.0f, 10.0f};

// Makes what both button kinds share and leaves the click component to the caller. The caption is
// 0.46 of the face's height, at most 0.5: a face 0.75 high gets 0.345, one 1.15 high would get
// 0.529 and is held at 0.5.
GameObject& Face(const std::string& name, Transform& parent, Vector3 at, Vector2 size, Color face,
                 const std::string& caption) {
  Sprite& look = Picture(name, parent, at, size, menu_art::kButton, face);
  Label("Caption", look.transform(), {0, 0.02f, kFront}, caption, std::min(size.y * 0.46f, 0.5f)).maxWidth =
      size.x * hud::kCaptionWidth;
  return look.gameObject();
}

}  // namespace

GameObject& Hud() {
  menu_art::Register();
  GameObject& hud = GameObject::Create("HudCamera");
  // Far below the world, so a 3D screen's models never stand in its view.
  hud.transform().SetPosition({0, -3000, 0});
  auto& camera = hud.AddComponent<engine::Camera>();
  camera.depth = 10;
  // Bit 6 alone: an object left on another layer is not drawn here, so a finished screen has to go
  // through ToMenuLayer.
  camera.cullingMask = 1u << kLayer;
  // The planes must enclose the depths in use, from kCoverZ at 1 to kBackZ at 9.
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 20;
  hud.AddComponent<engine::HudCamera>();
  return hud;
}

// The HUD camera's default layout: 1280 x 720 pixels of 0.01 units.
Vector2 HalfScreen() { return {6.4f, 3.6f}; }

void Backdrop(Transform& hud, Color tint) {
  Sprite& back = Picture("Backdrop", hud, {0, 0, kBackZ}, kWholeScreen, menu_art::kGradient, tint);
  Sprite& streaks = Picture("Streaks", back.transform(), {0, 0, kFront}, {kWholeScreen.x, kWholeScreen.x}, menu_art::kStreaks);
  // Flattens the 40 x 40 streaks by 10 / 40 = 0.25, so they cover the same 40 x 10 as the gradient
  // behind them.
  streaks.transform().SetLocalScale({1, kWholeScreen.y / kWholeScreen.x, 1});
}

Transform& TitleBar(Transform& hud, const std::string& title) {
  GameObject& bar = GameObject::Create("TitleBar", &hud);
  // The centre is at 3.6 - 0.55 = 3.05, so the plate, 1.1 high, runs from 2.5 up to the top edge
  // at 3.6.
  bar.transform().SetLocalPosition({0, HalfScreen().y - 0.55f, kScreenZ});
  hud::Anchor(bar, {0, 1});
  Picture("Plate", bar.transform(), {0, 0, 0.1f}, {kWholeScreen.x, 1.1f}, "", Color(0, 0, 0, 0.4f));
  Label("Title", bar.transform(), {0, 0, 0}, title, 0.5f, colors::kGold);
  return bar.transform();
}

Sprite& Picture(const std::string& name, Transform& parent, Vector3 at, Vector2 size, const std::string& sprite, Color color) {
  GameObject& object = GameObject::Create(name, &parent);
  object.transform().SetLocalPosition(at);
  auto& picture = object.AddComponent<Sprite>();
  picture.spriteName = sprite;
  picture.size = size;
  picture.color = color;
  return picture;
}

engine::TextLabel& Label(const std::string& name, Transform& parent, Vector3 at, const std::string& text, float characterSize,
                         Color color, engine::TextAnchor anchor) {
  return hud::Label(name, parent, at, text, characterSize, color, anchor);
}

engine::Button& PlainButton(const std::string& name, Transform& parent, Vector3 at, Vector2 size, Color face,
                            const std::string& caption, int order) {
  GameObject& object = Face(name, parent, at, size, face, caption);
  auto& button = object.AddComponent<engine::Button>();
  button.size = size;
  button.sortingOrder = order;
  return button;
}

// The method travels as a string, so the compiler does not notice when target's method is renamed.
engine::Button& TapButton(const std::string& name, Transform& parent, Vector3 at, Vector2 size, Color face,
                          const std::string& caption, GameObject& target, const std::string& method,
                          const engine::MethodArg& arg, int order) {
  engine::Button& button = PlainButton(name, parent, at, size, face, caption, order);
  button.onClick.AddBinding(target, method, arg);
  return button;
}

engine::SpriteButton& ToolkitButton(const std::string& name, Transform& parent, Vector3 at, Vector2 size, Color face,
                                    const std::string& caption, GameObject& target, const std::string& method, int order) {
  GameObject& object = Face(name, parent, at, size, face, caption);
  auto& button = object.AddComponent<engine::SpriteButton>();
  button.size = size;
  button.sortingOrder = order;
  button.targetObject = target;
  button.clickedMethod = method;
  return button;
}

// Depths add up from the pop-up's z of 2: dimming at 2.3, panel at 2.1, its glow at 2.09 and the
// title at 2, nearest and so on top.
GameObject& Popup(const std::string& name, Transform& hud, Vector2 size, const std::string& title) {
  GameObject& popup = GameObject::Create(name, &hud);
  popup.SetActive(false);
  popup.transform().SetLocalPosition({0, 0, kPopupZ});
  Sprite& dim = Picture("Dim", popup.transform(), {0, 0, 0.3f}, kWholeScreen, "", Color(0.0f, 0.0f, 0.04f, 0.6f));
  auto& blocker = dim.gameObject().AddComponent<engine::PointerTarget>();
  blocker.size = kWholeScreen;
  // At 30 the dimming outranks the screen's buttons at 5; the pop-up's own buttons need 31, or it
  // would take their clicks too.
  blocker.sortingOrder = kPopupOrder;
  Sprite& panel = Picture("Panel", popup.transform(), {0, 0, 0.1f}, size, menu_art::kPanel, colors::kPanel);
  Picture("Glow", panel.transform(), {0, size.y / 2 - 0.1f, kFront}, {size.x * 0.9f, 0.5f}, menu_art::kGlow,
          Color(0.45f, 0.6f, 1.0f, 0.35f));
  Label("Title", popup.transform(), {0, size.y / 2 - 0.5f, 0}, title, 0.45f, colors::kGold);
  return popup;
}

GameObject& ExitPopup(const std::string& name, Transform& parent, GameObject& target, const ButtonCall& stay,
                      const ButtonCall& quit) {
  GameObject& popup = Popup(name, parent, {6.5f, 3.6f}, "LEAVE THE GAME?");
  Label("Body", popup.transform(), {0, 0.25f, kFront}, "Your bikes and levels stay saved.", 0.3f, colors::kMuted);
  TapButton("NoButton", popup.transform(), {-1.5f, -0.9f, kFront}, {2.4f, 0.8f}, colors::kGreen, "STAY", target,
            stay.method, stay.arg, kPopupOrder + 1);
  TapButton("YesButton", popup.transform(), {1.5f, -0.9f, kFront}, {2.4f, 0.8f}, colors::kRed, "QUIT", target,
            quit.method, quit.arg, kPopupOrder + 1);
  return popup;
}

// With z 1 and order 60 it covers even an open pop-up, both in drawing and for the pointer.
GameObject& Cover(const std::string& name, Transform& hud, Color tint, const std::string& text) {
  GameObject& cover = GameObject::Create(name, &hud);
  cover.SetActive(false);
  cover.transform().SetLocalPosition({0, 0, kCoverZ});
  Sprite& back = Picture("Back", cover.transform(), {0, 0, 0.3f}, kWholeScreen, menu_art::kGradient, tint);
  auto& blocker = back.gameObject().AddComponent<engine::PointerTarget>();
  blocker.size = kWholeScreen;
  blocker.sortingOrder = kCoverOrder;
  Picture("Streaks", back.transform(), {0, 0, kFront}, {kWholeScreen.x, kWholeScreen.y}, menu_art::kStreaks);
  GameObject& spinner = GameObject::Create("Spinner", &cover.transform());
  spinner.transform().SetLocalPosition({0, 0.5f, 0});
  // Dots round a circle, fading behind the leader, so the turn shows.
  constexpr int kDots = 8;
  for (int i = 0; i < kDots; ++i) {
    // Dividing by kDots gives steps of 45 degrees, so dot 7 does not land on dot 0. The fade
    // divides by kDots - 1 instead, so it runs from 0.25 on dot 0 to exactly 1 on dot 7.
    const float angle = 6.2832f * static_cast<float>(i) / kDots;
    const float fade = 0.25f + 0.75f * static_cast<float>(i) / (kDots - 1);
    Picture("Dot" + std::to_string(i), spinner.transform(), {0.45f * std::cos(angle), 0.45f * std::sin(angle), 0},
            {0.18f, 0.18f}, menu_art::kRound, Color(colors::kGold.r, colors::kGold.g, colors::kGold.b, fade));
  }
  spinner.AddComponent<LoadingCircle>().multiplier = -1;  // clockwise
  Label("Text", cover.transform(), {0, -0.6f, 0}, text, 0.42f);
  return cover;
}

engine::AudioSource& ClickSource(GameObject& owner) {
  GameObject& object = GameObject::Create("ClickSound", &owner.transform());
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetClip(engine::Synthesize(engine::SynthSound::Click));
  source.SetPlayOnAwake(false);
  return source;
}

// Walks the tree as it stands at the call: an object added afterwards keeps its own layer until
// this runs again.
void ToMenuLayer(GameObject& root) {
  root.SetLayer(kLayer);
  for (Transform* child : root.transform().children()) ToMenuLayer(child->gameObject());
}

}  // namespace scenes::menu
