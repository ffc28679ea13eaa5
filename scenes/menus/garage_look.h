#pragma once
// The garage's five bikes and five rider outfits as textures, shared by the garage and the race
// scenes (whose rider wears the outfit chosen), and the dressing of a rider figure.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/texture2d.h"

class ChangeBikerDress;

namespace scenes::garage_look {

inline constexpr int kItems = 5;

// Garage bike n's paint (0 to kItems - 1; outside that, bike 0's): the race paints its bikes
// with it too, so the bike bought in the garage is the bike ridden.
engine::Color BikePaint(int n);

// One texture per bike or outfit, in garage order; painted once, they live for the process.
const std::vector<std::shared_ptr<const engine::Texture2D>>& BikeBodies();
const std::vector<std::shared_ptr<const engine::Texture2D>>& BikeTyres();
const std::vector<std::shared_ptr<const engine::Texture2D>>& OutfitSuits();
const std::vector<std::shared_ptr<const engine::Texture2D>>& OutfitHelmets();

// Every distinct material of that name on the renderers of root and its children, in order found.
std::vector<std::shared_ptr<engine::Material>> MaterialsNamed(engine::GameObject& root, std::string_view name);

// Adds ChangeBikerDress to a rider figure (the pelvis scenes::BuildRiderFigure returns), aimed at
// its "suit" and "helmet" materials, which turn white so the outfit shows its own colours. Null,
// with nothing added, when the figure has no suit.
ChangeBikerDress* DressRider(engine::GameObject& rider);

}  // namespace scenes::garage_look
