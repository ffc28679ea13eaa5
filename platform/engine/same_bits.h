#pragma once
// Exact equality of the bits of floating-point values: what lets a result worked out from them be
// kept and used again with no change at all (0 and -0 differ, a NaN equals its own bits).
#include <bit>
#include <cstdint>

#include "platform/engine/math.h"

namespace engine {

inline bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

inline bool SameBits(Vector3 a, Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

}  // namespace engine
