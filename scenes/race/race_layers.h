#pragma once
// The layers a race scene sorts its objects into, so that each camera draws only its own.
#include <cstdint>

namespace scenes::race_layers {

inline constexpr int kHud = 5;      // the HUD camera's sprites, labels and pop-ups
inline constexpr int kMiniMap = 8;  // what the map cameras show: the icons

// Every layer but the HUD's and the map's: what the world cameras draw.
inline constexpr std::uint32_t kWorldMask = ~((1u << kHud) | (1u << kMiniMap));

}  // namespace scenes::race_layers
