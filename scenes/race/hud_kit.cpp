/*
 * Builds HUD widgets out of engine objects: each builder creates a child of the transform it is
 * given, fills in its component's fields and returns a reference for further changes. Button is a
 * Panel with a Caption on it and a click component; Caption is a Label sized from its face. None
 * of the builders sets a layer, so a finished tree still has to go through MoveToHudLayer.
 */
#include "scenes/race/hud_kit.h"

#include <algorithm>

#include "platform/ui/screen_anchor.h"
#include "platform/ui/sprite.h"
#include "scenes/race/race_layers.h"

namespace scenes::hud {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

engine::TextLabel& Label(const std::string& name, Transform& parent, Vector3 at, const std::string& text,
                         float characterSize, Color color, engine::TextAnchor anchor) {
  GameObject& object = GameObject::Create(name, &parent);
  object.transform().SetLocalPosition(at);
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.characterSize = characterSize;
  label.color = color;
  label.anchor = anchor;
  return label;
}

engine::TextLabel& Caption(Transform& face, const std::string& text, Vector2 size) {
  // A 0.6 high face gets 0.3 high text; a 1.3 high one would get 0.65 and is held to 0.5. The
  // small negative z puts the text in front of the face.
  engine::TextLabel& caption = Label("Caption", face, {0, 0, -0.01f}, text, std::min(size.y * 0.5f, 0.5f));
  caption.maxWidth = size.x * kCaptionWidth;
  return caption;
}

GameObject& Panel(const std::string& name, Transform& parent, Vector3 at, Vector2 size, Color color) {
  GameObject& object = GameObject::Create(name, &parent);
  object.transform().SetLocalPosition(at);
  auto& sprite = object.AddComponent<engine::Sprite>();
  sprite.size = size;
  sprite.color = color;
  return object;
}

engine::SpriteButton& Button(const std::string& name, Transform& parent, Vector3 at, Vector2 size, Color color,
                             const std::string& caption, GameObject* target, const std::string& clickedMethod,
                             int sortingOrder) {
  GameObject& object = Panel(name, parent, at, size, color);
  Caption(object.transform(), caption, size);
  auto& button = object.AddComponent<engine::SpriteButton>();
  // The button keeps its own copy of the size, apart from the sprite's, so a later resize has to
  // change both.
  button.size = size;
  button.sortingOrder = sortingOrder;
  button.targetObject = target;
  button.clickedMethod = clickedMethod;
  return button;
}

void Anchor(GameObject& object, Vector2 anchor) { object.AddComponent<engine::ScreenAnchor>().anchor = anchor; }

void MoveToHudLayer(GameObject& root) {
  root.SetLayer(race_layers::kHud);
  // Reaches the children present now; one added later has to be moved itself.
  for (Transform* child : root.transform().children()) MoveToHudLayer(child->gameObject());
}

}  // namespace scenes::hud
