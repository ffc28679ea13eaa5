#pragma once
// The layers a race scene sorts its objects into, so that each camera draws only its own.
#include <cstdint>

#include "platform/render/camera.h"

namespace scenes::race_layers {

inline constexpr int kHud = 5;      // the HUD camera's sprites, labels and pop-ups
inline constexpr int kMiniMap = 8;  // what the map cameras show: the icons

// Every scene layer but the HUD's and the map's: what the world cameras draw.
inline constexpr std::uint32_t kWorldMask = engine::kSceneLayers & ~((1u << kHud) | (1u << kMiniMap));

}  // namespace scenes::race_layers
