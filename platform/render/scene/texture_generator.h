#pragma once
// Procedural pictures: the textures scenes dress their geometry with (the repository holds no
// image files). Every generator is deterministic: the same arguments give the same pixels on any
// machine. Sizes are pixels, clamped to 1..kMaxSize; cell, stripe and window counts to
// kMaxCells; every picture tiles seamlessly.
#include <cstdint>
#include <memory>

#include "platform/engine/math.h"
#include "platform/render/scene/texture2d.h"

namespace engine {

class TextureGenerator {
 public:
  static constexpr int kMaxSize = 2048;
  static constexpr int kMaxCells = 4096;

  // cells by cells squares alternating a and b (a at the lower-left corner).
  static std::shared_ptr<Texture2D> Checker(int size, int cells, Color a, Color b);
  // Smooth value noise between a and b; cells is the coarsest feature count across, octaves adds
  // detail (1 to 8).
  static std::shared_ptr<Texture2D> Noise(int size, int cells, std::uint32_t seed, Color a, Color b, int octaves = 4);
  // count bands of a then b; duty is the share of a in each band (0 to 1). Bands change along x,
  // or along y when horizontal.
  static std::shared_ptr<Texture2D> Stripes(int size, int count, Color a, Color b, float duty = 0.5f, bool horizontal = false);
  // Road surface: dark grey grain with light stones.
  static std::shared_ptr<Texture2D> Asphalt(int size, std::uint32_t seed);
  // Desert ground: warm noise with wind ripples.
  static std::shared_ptr<Texture2D> Sand(int size, std::uint32_t seed);
  // Snow field: soft blue-white drifts with glints.
  static std::shared_ptr<Texture2D> Snow(int size, std::uint32_t seed);
  // Offset brick courses; windowColumns by windowRows windows on top (0 for a plain wall), some lit.
  static std::shared_ptr<Texture2D> BrickWall(int size, std::uint32_t seed, Color brick, Color mortar, int windowColumns = 0,
                                              int windowRows = 0);
  // A white dot fading to transparent at the rim: the default particle. core is the share of the
  // radius (0 to 0.95) that stays opaque before the fade starts: a blob shadow's flat middle.
  static std::shared_ptr<Texture2D> SoftDot(int size, float core = 0);
  // A soft white line along v: opaque down its middle, fading to its sides, and from its head
  // (v near 0) to nothing at its tail (v 1). A speed streak.
  static std::shared_ptr<Texture2D> Streak(int size);
};

}  // namespace engine
