#pragma once
// What the 3D menu screens (the garage and the bike shop) build their showroom from: plain
// materials, mesh objects, the dim sky with its key and fill lights, and a turntable's plate.
// Every object made lives until its scene unloads.
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/mesh.h"
#include "platform/render/scene/texture2d.h"

namespace scenes::showroom {

// A new material of that colour; a null texture leaves it plain.
std::shared_ptr<engine::Material> NewMaterial(const std::string& name, engine::Color color,
                                              std::shared_ptr<const engine::Texture2D> texture = {});
// A drawn mesh under parent (a root object when null), at a local position and scale.
engine::GameObject& Shape(const std::string& name, engine::Transform* parent, std::shared_ptr<const engine::Mesh> mesh,
                          engine::Vector3 at, std::shared_ptr<engine::Material> material,
                          engine::Vector3 scale = engine::Vector3::one());
// The sky "Sky" with its ambient light, a warm "Key Light" from the front left and a faint blue
// "Fill Light" from behind.
void SkyAndLights(engine::Color skyTop, engine::Color skyHorizon, engine::Color ambient);
// A turntable's plate "Plate" (top metres high, 1.7 m across the radius) and the unlit ring
// "Ring" round its foot, under table.
void TurntablePlate(engine::Transform& table, float top, engine::Color ring);

}  // namespace scenes::showroom
