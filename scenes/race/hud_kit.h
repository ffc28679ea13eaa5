#pragma once
// The pieces the race HUD is made of: text labels, plain panels and sprite buttons, each a
// child object on the HUD layer. Sizes and positions are HUD world units (the HUD camera shows
// 7.2 from bottom to top). Every object lives until its scene unloads.
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/ui/sprite_button.h"
#include "platform/ui/text_label.h"

namespace scenes::hud {

// A label under parent at local position at, characterSize high.
engine::TextLabel& Label(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                         const std::string& text, float characterSize, engine::Color color = engine::Color::white(),
                         engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
// The share of a face's width its caption may take.
inline constexpr float kCaptionWidth = 0.86f;
// The caption "Caption" of a face of size: as high as half the face (0.5 at most), and drawn
// smaller when it would be wider than the face.
engine::TextLabel& Caption(engine::Transform& face, const std::string& text, engine::Vector2 size);
// A plain coloured quad of size under parent.
engine::GameObject& Panel(const std::string& name, engine::Transform& parent, engine::Vector3 at, engine::Vector2 size,
                          engine::Color color);
// A sprite button with its caption that sends clickedMethod to target when clicked (the method
// plays the click itself); it takes pointers before anything of a lower sortingOrder.
engine::SpriteButton& Button(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                             engine::Vector2 size, engine::Color color, const std::string& caption,
                             engine::GameObject* target, const std::string& clickedMethod, int sortingOrder = 20);
// Keeps object with the edge or corner anchor points at (engine::ScreenAnchor) when the screen
// changes shape.
void Anchor(engine::GameObject& object, engine::Vector2 anchor);
// Puts root and everything under it on the HUD layer.
void MoveToHudLayer(engine::GameObject& root);

}  // namespace scenes::hud
