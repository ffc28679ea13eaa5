#pragma once
// The game's random numbers: one seeded generator, so a headless run with the same input and
// seed plays the same race every time.
#include <cstdint>

namespace engine {

class Random {
 public:
  // Restarts the sequence. The app seeds it once at start-up.
  static void InitState(std::uint32_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float value();
};

}  // namespace engine
