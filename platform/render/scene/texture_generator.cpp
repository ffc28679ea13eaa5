/*
 * Computes textures from integer hashes, value noise and simple shapes. Each generator clamps or
 * derives its parameters and hands Paint a function from pixel position to colour; Paint wraps it
 * in a deferred texture, so the function runs only when the pixels are first needed. Randomness
 * comes from the seed and lattice or pixel coordinates alone, with no shared state, so the order
 * in which textures are made or painted does not matter.
 */
#include "platform/render/scene/texture_generator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {
namespace {

// Integer hash (bit mixing only, so every platform agrees) to [0, 1).
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  // Unsigned products wrap modulo 2^32, which the language defines, so overflow here is part of
  // the mixing.
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}
float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215 / 16777216,
  // still below 1; converting all 32 bits could round up to 1.
  return static_cast<float>(Hash(x, y, seed) >> 8) / static_cast<float>(1u << 24);
}

// Value noise in [0, 1) over the unit square, `period` lattice cells across, wrapping at the edge.
float ValueNoise(float u, float v, int period, std::uint32_t seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const float fx = std::floor(x), fy = std::floor(y);
  const float tx = x - fx, ty = y - fy;
  // Smoothstep weights have zero slope at both ends, so neighbouring cells meet without a crease.
  // For example, t = 0.25 gives 0.0625 * 2.5 = 0.15625.
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto lattice = [&](int i, int j) {
    // Adding period before the second remainder keeps negative indices in range: with period 8, -1
    // becomes 7 and 8 becomes 0. The last cell therefore blends towards the first, which makes the
    // noise tile.
    const auto wrap = [period](int k) { return static_cast<std::uint32_t>(((k % period) + period) % period); };
    return Hash01(wrap(i), wrap(j), seed);
  };
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
  // Blends along x on the lower and upper lattice rows, then between those two results along y.
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Octaves of value noise, each twice the frequency and half the weight; [0, 1).
float Fractal(float u, float v, int cells, int octaves, std::uint32_t seed) {
  float sum = 0, weight = 1, total = 0;
  // The period stays a whole number as it doubles, so every octave wraps at the same edge. Even
  // 4096 cells and 8 octaves reach only 524288.
  int period = std::clamp(cells, 1, TextureGenerator::kMaxCells);
  for (int o = 0; o < std::clamp(octaves, 1, 8); ++o) {
    // Each octave gets its own seed, so the finer layers do not reuse the lattice values of the
    // coarser ones.
    sum += ValueNoise(u, v, period, seed + static_cast<std::uint32_t>(o) * 101u) * weight;
    total += weight;
    weight *= 0.5f;
    period *= 2;
  }
  // Dividing by the summed weights keeps the range whatever the octave count; three octaves weigh
  // 1 + 0.5 + 0.25 = 1.75.
  return sum / total;
}

Color Mix(Color a, Color b, float t) {
  return {mathf::LerpUnclamped(a.r, b.r, t), mathf::LerpUnclamped(a.g, b.g, t), mathf::LerpUnclamped(a.b, b.b, t),
          mathf::LerpUnclamped(a.a, b.a, t)};
}
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A size by size texture from a colour at each pixel centre (u, v in 0..1) and its pixel (x, y),
// painted at its first draw.
std::shared_ptr<Texture2D> Paint(int requested, std::function<Color(float u, float v, int x, int y)> colorAt) {
  const int size = std::clamp(requested, 1, TextureGenerator::kMaxSize);
  // Captures by value, because the painter can run long after the generator has returned.
  return Texture2D::Deferred(size, size, [size, colorAt = std::move(colorAt)] {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    std::size_t i = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // Sampling at centres keeps u and v strictly between 0 and 1: size 4 gives 0.125, 0.375,
        // 0.625 and 0.875. Callers rely on this when they truncate u times a count to a cell
        // index.
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
        const Color32 c = Color32::From(colorAt(u, v, x, y));
        rgba[i++] = c.r;
        rgba[i++] = c.g;
        rgba[i++] = c.b;
        rgba[i++] = c.a;
      }
    }
    return rgba;
  });
}

}  // namespace

std::shared_ptr<Texture2D> TextureGenerator::Checker(int size, int cells, Color a, Color b) {
  const int n = std::clamp(cells, 1, kMaxCells);
  return Paint(size, [=](float u, float v, int, int) {
    const int cx = static_cast<int>(u * static_cast<float>(n)), cy = static_cast<int>(v * static_cast<float>(n));
    return (cx + cy) % 2 == 0 ? a : b;
  });
}

std::shared_ptr<Texture2D> TextureGenerator::Noise(int size, int cells, std::uint32_t seed, Color a, Color b, int octaves) {
  return Paint(size, [=](float u, float v, int, int) { return Mix(a, b, Fractal(u, v, cells, octaves, seed)); });
}

std::shared_ptr<Texture2D> TextureGenerator::Stripes(int size, int count, Color a, Color b, float duty, bool horizontal) {
  const float n = static_cast<float>(std::clamp(count, 1, kMaxCells));
  const float share = mathf::Clamp01(duty);
  return Paint(size, [=](float u, float v, int, int) {
    const float t = (horizontal ? v : u) * n;
    // The fractional part is the position inside a band. With 4 bands, u = 0.3 gives t = 1.2, so
    // 0.2 falls in a at the default duty.
    return t - std::floor(t) < share ? a : b;
  });
}

std::shared_ptr<Texture2D> TextureGenerator::Asphalt(int size, std::uint32_t seed) {
  const Color base{0.23f, 0.23f, 0.24f}, stone{0.55f, 0.54f, 0.52f};
  // Fine grain is about four pixels wide: size 256 gives 64 cells. The lower bound keeps sizes
  // under 4 from giving a period of zero, which the lattice wrap would divide by.
  const int grain = std::max(size / 4, 1);
  return Paint(size, [=](float u, float v, int x, int y) {
    // The weights 0.6 and 0.4 sum to 1, so n stays below 1 and the shade runs from 0.8 to 1.2
    // times the base.
    const float n = Fractal(u, v, 8, 3, seed) * 0.6f + ValueNoise(u, v, grain, seed + 7) * 0.4f;
    const Color c = Shade(base, 0.8f + 0.4f * n);
    // Hashes the pixel itself, not a noise cell, so stones are single pixels, about 1.5 in 100.
    return Hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 13) > 0.985f ? stone : c;
  });
}

std::shared_ptr<Texture2D> TextureGenerator::Sand(int size, std::uint32_t seed) {
  const Color light{0.93f, 0.82f, 0.6f}, dark{0.78f, 0.64f, 0.42f};
  return Paint(size, [=](float u, float v, int, int) {
    const float n = Fractal(u, v, 4, 4, seed);
    // Twelve whole waves fit along v, so the ripples meet at the top and bottom edges. The noise
    // shifts the phase by up to two waves, which bends the lines.
    const float ripple = 0.5f + 0.5f * std::sin((v * 12.0f + n * 2.0f) * 2.0f * mathf::kPi);
    // The blend runs from 0.35 to at most 1, so the full dark colour is never reached.
    return Mix(dark, light, 0.35f + 0.45f * n + 0.2f * ripple);
  });
}

std::shared_ptr<Texture2D> TextureGenerator::Snow(int size, std::uint32_t seed) {
  const Color white{0.97f, 0.98f, 1.0f}, shadow{0.8f, 0.85f, 0.95f};
  return Paint(size, [=](float u, float v, int x, int y) {
    const float n = Fractal(u, v, 4, 5, seed);
    const bool glint = Hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 29) > 0.995f;
    return glint ? Color::white() : Mix(shadow, white, 0.4f + 0.6f * n);
  });
}

std::shared_ptr<Texture2D> TextureGenerator::BrickWall(int size, std::uint32_t seed, Color brick, Color mortar, int windowColumns,
                                                       int windowRows) {
  constexpr int kCourses = 16, kBricksPerCourse = 8;
  const Color glass{0.16f, 0.2f, 0.28f}, lit{1.0f, 0.86f, 0.5f};
  const int columns = std::clamp(windowColumns, 0, kMaxCells), rows = std::clamp(windowRows, 0, kMaxCells);
  return Paint(size, [=](float u, float v, int, int) {
    if (columns > 0 && rows > 0) {
      const float wx = u * static_cast<float>(columns), wy = v * static_cast<float>(rows);
      const float fx = wx - std::floor(wx), fy = wy - std::floor(wy);
      // A window fills the middle half of its cell's width and the middle 60 percent of its
      // height; the rest falls through to brick.
      if (fx > 0.25f && fx < 0.75f && fy > 0.2f && fy < 0.8f) {
        // Truncating to the cell index gives every pixel of one window the same hash, so it is lit
        // or dark as a whole, with about 3 in 10 lit.
        const bool on = Hash01(static_cast<std::uint32_t>(wx), static_cast<std::uint32_t>(wy), seed + 3) < 0.3f;
        return on ? lit : glass;
      }
    }
    const float cy = v * kCourses;
    const int course = static_cast<int>(cy);
    const float cx = u * kBricksPerCourse + (course % 2 == 0 ? 0.0f : 0.5f);
    // In shifted courses cx runs up to 8.5. The remainder turns column 8 into 0, so the brick cut
    // by the right edge has the same tint as its other half on the left.
    const int column = static_cast<int>(cx) % kBricksPerCourse;
    const float fx = cx - std::floor(cx), fy = cy - std::floor(cy);
    if (fy < 0.12f || fx < 0.05f) return mortar;
    const float tint = Hash01(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(course), seed);
    return Shade(brick, 0.85f + 0.3f * tint);
  });
}

std::shared_ptr<Texture2D> TextureGenerator::SoftDot(int size, float core) {
  // The upper limit keeps the divisor 1 - core at 0.05 or more.
  core = mathf::Clamp(core, 0.0f, 0.95f);
  auto dot = Paint(size, [core](float u, float v, int, int) {
    const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
    // With core 0.5, a distance of 0.75 gives 0.25 / 0.5 = 0.5, squared to an alpha of 0.25.
    // Distances inside the core go above 1 and are clamped to opaque.
    const float alpha = mathf::Clamp01((1.0f - d) / (1.0f - core));
    return Color{1, 1, 1, alpha * alpha};
  });
  dot->wrapMode = WrapMode::Clamp;
  return dot;
}

std::shared_ptr<Texture2D> TextureGenerator::Streak(int size) {
  auto streak = Paint(size, [](float u, float v, int, int) {
    const float across = 1.0f - std::fabs(u - 0.5f) * 2.0f;
    // Alpha ramps up over the first tenth of v, then falls towards the tail: on the centre line, v
    // = 0.05 gives 0.5 * 0.95 = 0.475.
    return Color{1, 1, 1, across * mathf::Clamp01(v * 10) * (1.0f - v)};
  });
  // With Repeat, filtering would mix head and tail at the edges.
  streak->wrapMode = WrapMode::Clamp;
  return streak;
}

}  // namespace engine
