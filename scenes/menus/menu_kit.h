#pragma once
// What the menu screens are made of: a HUD camera of their own, a backdrop, pictures, labels,
// buttons, pop-ups and loading covers, all on the menu layer. Sizes and positions are HUD world
// units (the HUD camera shows 7.2 from bottom to top, its origin at the centre of the screen).
// Every object made lives until its scene unloads.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/methods.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_button.h"
#include "platform/ui/text_label.h"

namespace scenes::menu {

// Placeholder address of our own until the game has its page: every menu's privacy policy.
inline constexpr const char* kPrivacyPolicyUrl = "https://example.com/nine-riders/privacy-policy.html";
// What every privacy pop-up says above its buttons.
inline constexpr const char* kPolicyText =
    "Nine Riders keeps your progress on this device.\n"
    "Advertising and analytics partners may use device\n"
    "identifiers to show ads and improve the game.";

// Apart from the race HUD's and the boot overlays' layer, so no other camera draws a menu.
inline constexpr int kLayer = 6;

// Pointer order: the screen's buttons sit below the shared settings pop-up's panel (10), pop-ups
// above it, and loading covers above everything.
inline constexpr int kButtonOrder = 5;
inline constexpr int kPopupOrder = 30;
inline constexpr int kCoverOrder = 60;

// The height of the banner advertisement the menus show along the bottom edge (50 of the layout's
// 720 pixels): what keeps to that edge stands above it.
inline constexpr float kBannerHigh = 0.5f;

// Distances in front of the HUD camera: what is farther is drawn first.
inline constexpr float kBackZ = 9;
inline constexpr float kScreenZ = 5;
inline constexpr float kPopupZ = 2;
inline constexpr float kCoverZ = 1;
// A child this much nearer than its parent is drawn over it.
inline constexpr float kFront = -0.01f;

namespace colors {
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.2f};
inline constexpr engine::Color kGreen{0.18f, 0.72f, 0.32f};
inline constexpr engine::Color kOrange{0.98f, 0.55f, 0.12f};
inline constexpr engine::Color kBlue{0.2f, 0.5f, 0.92f};
inline constexpr engine::Color kRed{0.86f, 0.22f, 0.2f};
inline constexpr engine::Color kSlate{0.3f, 0.34f, 0.44f};
inline constexpr engine::Color kPanel{0.1f, 0.12f, 0.2f};
inline constexpr engine::Color kText{0.95f, 0.96f, 1.0f};
inline constexpr engine::Color kMuted{0.7f, 0.74f, 0.85f};
}  // namespace colors

// Registers the menu art and makes the screen's HUD camera "HudCamera" (drawing the menu layer
// only, far below anything of the world). Returns it: the screen's objects go under it.
engine::GameObject& Hud();
// Half the width and height of the layout the screens are made for (1280 x 720). The HUD camera
// shows all of it at any screen shape, and more along one side: what belongs to an edge keeps
// to it with hud::Anchor.
engine::Vector2 HalfScreen();
// The full-screen backdrop "Backdrop": a gradient tinted tint with speed streaks over it.
void Backdrop(engine::Transform& hud, engine::Color tint);
// The title bar "TitleBar" across the top of the screen, kept to the top edge: a plate wider than
// the view at any shape, and the title. Returns it: what sits on it goes under it, anchored to
// its side (hud::Anchor {-1, 0} or {1, 0}).
engine::Transform& TitleBar(engine::Transform& hud, const std::string& title);

// A sprite of the menu art (empty sprite: a plain quad) under parent, size in local units.
engine::Sprite& Picture(const std::string& name, engine::Transform& parent, engine::Vector3 at, engine::Vector2 size,
                        const std::string& sprite, engine::Color color = engine::Color::white());
// A text label under parent, characterSize units high.
engine::TextLabel& Label(const std::string& name, engine::Transform& parent, engine::Vector3 at, const std::string& text,
                         float characterSize, engine::Color color = colors::kText,
                         engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);

// A face, a caption ("Caption") and an engine::Button that sends method(arg) to target on a click
// (the method plays the click itself).
engine::Button& TapButton(const std::string& name, engine::Transform& parent, engine::Vector3 at, engine::Vector2 size,
                          engine::Color face, const std::string& caption, engine::GameObject& target,
                          const std::string& method, const engine::MethodArg& arg = {}, int order = kButtonOrder);
// The same with no binding: the caller adds what a click does.
engine::Button& PlainButton(const std::string& name, engine::Transform& parent, engine::Vector3 at, engine::Vector2 size,
                            engine::Color face, const std::string& caption, int order = kButtonOrder);
// The 2D toolkit's button: a face, a caption and a SpriteButton sending method to target on a click.
engine::SpriteButton& ToolkitButton(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                                    engine::Vector2 size, engine::Color face, const std::string& caption,
                                    engine::GameObject& target, const std::string& method, int order = kButtonOrder);

// A pop-up, inactive: a dimmed full-screen blocker that takes every pointer behind it, and on it
// a panel of size with its title. Returns the pop-up; its contents go under it at z kFront
// (their buttons at order kPopupOrder + 1).
engine::GameObject& Popup(const std::string& name, engine::Transform& hud, engine::Vector2 size, const std::string& title);
// The "leave the game?" pop-up: "NoButton" (stay) and "YesButton" (quit) call target's methods.
struct ButtonCall {
  const char* method;
  engine::MethodArg arg = {};
};
engine::GameObject& ExitPopup(const std::string& name, engine::Transform& parent, engine::GameObject& target,
                              const ButtonCall& stay, const ButtonCall& quit);
// A loading cover, inactive: opaque, full screen, taking every pointer, with a spinner and text.
engine::GameObject& Cover(const std::string& name, engine::Transform& hud, engine::Color tint, const std::string& text);

// A click source under owner (it plays only when asked).
engine::AudioSource& ClickSource(engine::GameObject& owner);
// Puts root and everything under it on the menu layer.
void ToMenuLayer(engine::GameObject& root);

}  // namespace scenes::menu
