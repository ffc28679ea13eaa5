#pragma once
// A mini-map icon: a flat square high over its object, on the layer only the map cameras draw.
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace scenes {

// The icons' colours on the map: the player's stands out from the pack's.
inline constexpr engine::Color kPlayerIconColor{1, 1, 1, 1};
inline constexpr engine::Color kRiderIconColor{1, 0.15f, 0.1f, 1};

// A child "MapIcon" of parent, size metres across.
engine::GameObject& MapIcon(engine::Transform& parent, engine::Color color, float size);

}  // namespace scenes
