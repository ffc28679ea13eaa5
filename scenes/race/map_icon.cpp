/*
 * Makes a mini-map marker out of a unit box, stretched flat, coloured and parented to its object
 * so that it moves along with it.
 */
#include "scenes/race/map_icon.h"

#include <memory>

#include "platform/bikekit/mini_map_icon.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "scenes/race/race_layers.h"

namespace scenes {

engine::GameObject& MapIcon(engine::Transform& parent, engine::Color color, float size) {
  engine::GameObject& icon = engine::GameObject::Create("MapIcon", &parent);
  icon.SetLayer(race_layers::kMiniMap);
  icon.transform().SetLocalPosition({0, 40, 0});
  // Only x and z are stretched: size 12 under an unscaled parent gives a 12 by 12 square, 1 high.
  icon.transform().SetLocalScale({size, 1, size});
  icon.AddComponent<engine::MeshFilter>().mesh = engine::MeshBuilder::Box({1, 1, 1});
  // A new material per icon, so that recolouring one leaves the others alone.
  auto material = std::make_shared<engine::Material>();
  material->color = color;
  material->unlit = true;  // the map has no sun: its colours read as they are
  icon.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
  icon.AddComponent<engine::MiniMapIcon>();
  return icon;
}

}  // namespace scenes
