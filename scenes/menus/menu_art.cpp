/*
 * Draws the menu pictures in code, from signed distances, polygons and hashed noise, and registers
 * them as named sprites. Register walks the table from Pictures, which is built once and kept, and
 * adds its textures to the current engine's SpriteCollection. Apart from the glow, which comes
 * from TextureGenerator, the pictures go through Paint, which stores a function from pixel
 * position to colour and runs it when the pixels are first needed. The painters therefore have to
 * own whatever they use, and they must not depend on state that changes later.
 */
#include "scenes/menus/menu_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/render/scene/sprite_collection.h"
#include "platform/render/scene/texture2d.h"
#include "platform/render/scene/texture_generator.h"

namespace scenes::menu_art {
namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;

using Painter = std::function<Color(float x, float y)>;

// Paints every pixel from its centre (pixel units, origin bottom-left), at the first draw.
std::shared_ptr<Texture2D> Paint(const std::string& name, int width, int height, Painter at) {
  // The lambda runs after Paint has returned, so it takes the size by copy and the painter by
  // move; a reference would dangle.
  auto texture = Texture2D::Deferred(width, height, [width, height, at = std::move(at)] {
    Texture2D canvas(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) canvas.SetPixel(x, y, Color32::From(at(x + 0.5f, y + 0.5f)));
    }
    return canvas.pixels();
  });
  texture->name = name;
  texture->filterMode = engine::FilterMode::Bilinear;
  // Keeps bilinear filtering from blending in the opposite edge of the picture.
  texture->wrapMode = engine::WrapMode::Clamp;
  return texture;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Eases from 0 at edge0 to 1 at edge1, flat at both ends. The edges may be given in falling order:
// Smooth(40, 16, v) is 0 at 40, 0.5 at 28 and 1 at 16. They must differ, or the division is by
// zero.
float Smooth(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}
// Clamps t, so callers may add a small offset to it without leaving the range between the two
// colours.
Color Mix(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Scales the alpha the colour already has instead of replacing it.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * Clamp01(a)}; }

// Signed distance (pixels) from a rounded box centred at (cx, cy); negative inside.
float RoundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
  // The box is shrunk by the radius, measured against, and grown back by subtracting the radius,
  // which rounds the corners. At the centre of a box with half sizes 79 and 27 and radius 22, qx
  // is -57 and qy is -5, giving -5 - 22 = -27, the distance to the nearest side. The radius should
  // not exceed either half size.
  const float qx = std::fabs(x - cx) - (halfW - radius);
  const float qy = std::fabs(y - cy) - (halfH - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}
// Coverage of a shape from its signed distance, one pixel of antialiasing.
float Cover(float distance) { return Clamp01(0.5f - distance); }

// Even-odd test: counts the edges crossed by a ray going right from the point, and an odd count
// means inside. The points must follow the outline in order.
bool InPolygon(float x, float y, const std::vector<std::pair<float, float>>& points) {
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is tested without repeating the
  // first point.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const auto [xi, yi] = points[i];
    const auto [xj, yj] = points[j];
    // The first comparison skips horizontal edges, which keeps the division from being by zero,
    // and counts a corner shared by two edges consistently.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Cheap repeatable noise in 0..1 from integer coordinates.
float Hash(int x, int y) {
  // Unsigned arithmetic wraps by definition, so large products and negative inputs still give the
  // same result every time.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

std::shared_ptr<Texture2D> ButtonFace(const char* name, Color paint) {
  constexpr int w = 160, h = 56;
  return Paint(name, w, h, [paint](float x, float y) {
    // Half sizes one pixel short of the canvas leave room for the antialiased edge.
    const float d = RoundedBox(x, y, w / 2.0f, h / 2.0f, w / 2.0f - 1, h / 2.0f - 1, 22);
    const float shade = 0.72f + 0.28f * Smooth(0, h, y);            // lit from above
    const float rim = Smooth(-5, -2, d) * 0.25f;                     // a darker edge
    const float gloss = y > h * 0.55f ? 0.12f * Smooth(-14, -6, -d) : 0;  // a sheen on the top half
    // The sum can pass 1: in the middle column at y = 40 the shade is about 0.94 and the sheen
    // adds 0.12.
    const float v = Clamp01(shade - rim + gloss);
    return Color(paint.r * v, paint.g * v, paint.b * v, Cover(d));
  });
}

std::shared_ptr<Texture2D> PanelPlate() {
  constexpr int s = 128;
  return Paint(kPanel, s, s, [](float x, float y) {
    const float d = RoundedBox(x, y, s / 2.0f, s / 2.0f, s / 2.0f - 1, s / 2.0f - 1, 20);
    // 0 from six pixels inside the edge, 1 from three pixels, so the plate gets a bright border
    // around a greyer middle.
    const float rim = Smooth(-6, -3, d);
    const float v = 0.82f + 0.18f * rim;
    return Color(v, v, v, Cover(d));
  });
}

std::shared_ptr<Texture2D> FrameRing() {
  constexpr int s = 128;
  return Paint(kFrame, s, s, [](float x, float y) {
    const float d = RoundedBox(x, y, s / 2.0f, s / 2.0f, s / 2.0f - 2, s / 2.0f - 2, 20);
    // The product of two coverages keeps what is inside the outer edge but no more than about 7
    // pixels deep, leaving the middle transparent.
    return Color(1, 1, 1, Cover(d) * Cover(-d - 7));
  });
}

std::shared_ptr<Texture2D> Disc() {
  constexpr int s = 64;
  return Paint(kRound, s, s, [](float x, float y) {
    // Radius 31 in a canvas of half width 32, again with a pixel to spare for the soft edge.
    const float d = std::hypot(x - s / 2.0f, y - s / 2.0f) - (s / 2.0f - 1);
    return Color(1, 1, 1, Cover(d));
  });
}

std::shared_ptr<Texture2D> Gradient() {
  constexpr int h = 256;
  // The shade depends on y alone, so four columns are enough.
  return Paint(kGradient, 4, h, [](float, float y) {
    const float v = 0.35f + 0.65f * Smooth(0, h, y);
    return Color(v, v, v, 1);
  });
}

std::shared_ptr<Texture2D> Streaks() {
  constexpr int s = 256;
  auto texture = Paint(kStreaks, s, s, [](float x, float y) {
    // Bands across the diagonal, each of its own width and strength.
    const float t = (x + y) / 16.0f;
    // Whole part is the band's number, which seeds its look; the fraction below is the position
    // across it.
    const int band = static_cast<int>(std::floor(t));
    const float in = t - static_cast<float>(band);
    // The second argument of Hash acts as a channel: 7, 3 and 11 give one band separate values for
    // width, visibility and strength.
    const float width = 0.08f + 0.25f * Hash(band, 7);
    const float strength = Hash(band, 3) > 0.55f ? 0.10f + 0.12f * Hash(band, 11) : 0;
    return Color(1, 1, 1, in < width ? strength : 0);
  });
  // Replaces the Clamp set by Paint, so the picture repeats when drawn past its edges.
  texture->wrapMode = engine::WrapMode::Repeat;
  return texture;
}

std::shared_ptr<Texture2D> Padlock() {
  constexpr int s = 64;
  return Paint(kLock, s, s, [](float x, float y) {
    const float body = RoundedBox(x, y, 32, 21, 22, 17, 5);
    const float ring = std::fabs(std::hypot(x - 32, y - 36) - 13) - 4;  // a band 8 px thick
    // Cuts the ring off below y = 30 with a distance far outside; the cut is hidden in the body,
    // which reaches up to y = 38.
    const float shackle = y >= 30 ? ring : 1e3f;
    const float hole = std::min(std::hypot(x - 32, y - 24) - 4.5f, RoundedBox(x, y, 32, 17, 2.2f, 6, 1));
    // min joins shapes and max with a negated distance cuts one out. At (32, 24) the body gives
    // -14 and the hole -4.5, so the result is 4.5, outside, and the pixel is transparent.
    const float shape = std::max(std::min(body, shackle), -hole);
    const float shade = 0.8f + 0.2f * Smooth(4, 40, y);
    return Color(shade, shade, shade, Cover(shape));
  });
}

std::shared_ptr<Texture2D> CoinFace() {
  constexpr int s = 64;
  return Paint(kCoin, s, s, [](float x, float y) {
    const float r = std::hypot(x - 32, y - 32);
    const Color gold{1.0f, 0.80f, 0.18f}, deep{0.80f, 0.52f, 0.06f};
    // The x term tilts the gradient, so the light seems to come from the upper right.
    Color c = Mix(deep, gold, Smooth(0, 64, y + (x - 32) * 0.3f));
    // A darker ring about 4 pixels wide at radius 22, then a pale upright bar in the middle.
    if (std::fabs(r - 22) < 2.2f) c = Mix(c, deep, 0.8f);
    if (r < 12 && std::fabs(x - 32) < 3) c = Mix(c, Color(1, 0.95f, 0.6f), 0.7f);
    return WithAlpha(c, Cover(r - 30));
  });
}

std::shared_ptr<Texture2D> CheckeredFlag() {
  constexpr int w = 96, h = 72;
  return Paint(kFlag, w, h, [](float x, float y) {
    const float wave = 4 * std::sin(x / w * 6.2832f);
    // Subtracting the wave bends the cloth: the tests below work on a straight flag in fy. The
    // factor 6.2832 is a full turn, so one wave spans the width.
    const float fy = y - wave;
    if (x < 8) return x > 3 && y < h - 2 ? Color(0.85f, 0.85f, 0.9f) : Color::clear();  // the pole
    // Besides trimming the cloth, this keeps fy - 10 from going negative, where the integer cast
    // would round towards zero and not down.
    if (fy < 10 || fy > h - 6) return Color::clear();
    const int cx = static_cast<int>((x - 8) / 11), cy = static_cast<int>((fy - 10) / 11);
    const float v = (cx + cy) % 2 == 0 ? 0.95f : 0.08f;
    // The cosine follows the slope of the sine wave, so brightness moves between 0.7 and 1 with
    // the folds.
    const float light = 0.85f + 0.15f * std::cos(x / w * 6.2832f);
    return Color(v * light, v * light, v * light, 1);
  });
}

std::shared_ptr<Texture2D> LightningBolt() {
  constexpr int s = 96;
  const std::vector<std::pair<float, float>> bolt = {{58, 94}, {22, 44}, {44, 44}, {30, 2}, {76, 56}, {52, 56}, {70, 94}};
  // The points are copied into the painter because the local vector is gone by the time it runs.
  return Paint(kBolt, s, s, [bolt](float x, float y) {
    if (!InPolygon(x, y, bolt)) return Color::clear();
    return Mix(Color(1, 0.55f, 0.1f), Color(1, 0.95f, 0.35f), Smooth(0, s, y));
  });
}

std::shared_ptr<Texture2D> Chevron() {
  constexpr int s = 64;
  const std::vector<std::pair<float, float>> arrow = {{18, 6}, {30, 6}, {52, 32}, {30, 58}, {18, 58}, {40, 32}};
  // Plain white with its tip at the right; InPolygon answers yes or no, so the edges have no
  // partial coverage.
  return Paint(kArrow, s, s, [arrow](float x, float y) { return InPolygon(x, y, arrow) ? Color::white() : Color::clear(); });
}

// --- the environment postcards (256 x 160) ---

constexpr int kCardW = 256, kCardH = 160;

// Stays at the horizon colour up to y = 56, is an even mix at 108 and reaches the top colour at
// 160.
Color Sky(float y, Color top, Color horizon) { return Mix(horizon, top, Smooth(kCardH * 0.35f, kCardH, y)); }

std::shared_ptr<Texture2D> DesertCard() {
  return Paint(kDesert, kCardW, kCardH, [](float x, float y) {
    // Painted from back to front, later layers overwriting earlier ones: sky, sun, far dunes, near
    // dunes. The order matters, as the near ridge can rise above the far one.
    Color c = Sky(y, Color(0.25f, 0.45f, 0.85f), Color(1.0f, 0.78f, 0.45f));
    const float sun = std::hypot(x - 190, y - 115);
    if (sun < 40) c = Mix(c, Color(1, 0.95f, 0.7f), Smooth(40, 16, sun));
    const float far = 62 + 10 * std::sin(x * 0.025f) + 6 * std::sin(x * 0.061f + 1);
    const float near = 38 + 16 * std::sin(x * 0.018f + 2) + 5 * std::sin(x * 0.07f);
    if (y < far) c = Mix(Color(0.86f, 0.6f, 0.32f), Color(0.95f, 0.72f, 0.42f), Smooth(0, far, y));
    if (y < near) {
      // Shifts the blend by up to 0.04 either way along slanted lines; Mix clamps the ends.
      const float ripple = 0.04f * std::sin((x + y * 3) * 0.35f);
      c = Mix(Color(0.78f, 0.48f, 0.22f), Color(0.93f, 0.66f, 0.36f), Smooth(0, near, y) + ripple);
    }
    return c;
  });
}

std::shared_ptr<Texture2D> SnowCard() {
  return Paint(kSnow, kCardW, kCardH, [](float x, float y) {
    Color c = Sky(y, Color(0.2f, 0.35f, 0.7f), Color(0.75f, 0.85f, 0.97f));
    // Two ranges of peaks, the near one whiter.
    const float back = 70 + 45 * std::fabs(std::sin(x * 0.018f)) + 8 * std::sin(x * 0.09f);
    const float front = 45 + 30 * std::fabs(std::sin(x * 0.026f + 1.3f));
    // The back range brightens within its top 30 pixels, so the snow line follows the ridge.
    if (y < back) c = Mix(Color(0.55f, 0.62f, 0.78f), Color(0.92f, 0.95f, 1.0f), Smooth(back - 30, back, y));
    if (y < front) c = Mix(Color(0.78f, 0.84f, 0.95f), Color(1, 1, 1), Smooth(0, front, y));
    // Pines along the bottom.
    for (int i = 0; i < 9; ++i) {
      // Trees stand 29 pixels apart, shifted by up to 9, and are 26 to 44 high; the hash gives the
      // same row for every pixel.
      const float px = 12 + i * 29 + 9 * Hash(i, 1), height = 26 + 18 * Hash(i, 2);
      // The half width shrinks to zero at the tip, which makes a triangle.
      const float half = (height - y) * 0.32f;
      if (y > 4 && y < height && std::fabs(x - px) < half) c = Mix(Color(0.08f, 0.28f, 0.18f), Color(0.2f, 0.42f, 0.3f), y / height);
    }
    return c;
  });
}

std::shared_ptr<Texture2D> CityCard() {
  return Paint(kCity, kCardW, kCardH, [](float x, float y) {
    Color c = Sky(y, Color(0.12f, 0.08f, 0.3f), Color(0.95f, 0.45f, 0.35f));
    // Towers of hashed heights, with lit windows.
    const int column = static_cast<int>(x / 22);
    // Hashing the column number gives its 22 pixels one shared roof height, between 50 and 135.
    const float top = 50 + 85 * Hash(column, 5);
    const float localX = std::fmod(x, 22.0f);
    // The first two pixels of a column stay sky, as a gap between towers.
    if (y < top && localX > 2) {
      c = Mix(Color(0.08f, 0.07f, 0.16f), Color(0.18f, 0.15f, 0.3f), y / top);
      const int wx = static_cast<int>((localX - 2) / 5), wy = static_cast<int>(y / 8);
      // Cells are 5 by 8 pixels with the window in their lower left; the last 6 pixels under the
      // roof stay dark.
      const bool window = std::fmod(localX - 2, 5.0f) < 3 && std::fmod(y, 8.0f) < 4.5f && y < top - 6;
      // The seed names a whole window, so its pixels light up together. wx stays below 31, which
      // keeps the seeds of neighbouring towers apart.
      if (window && Hash(column * 31 + wx, wy) > 0.45f) c = Color(1.0f, 0.85f, 0.45f);
    }
    // Drawn after the towers so that it covers their feet; the lane marks then go over it.
    if (y < 12) c = Color(0.1f, 0.1f, 0.12f);                                   // the road
    if (y < 7 && y > 5 && std::fmod(x, 26.0f) < 13) c = Color(0.95f, 0.9f, 0.6f);  // its lane marks
    return c;
  });
}

// A plain function pointer, so the lambdas in the table must capture nothing.
struct Art {
  const char* name;
  std::shared_ptr<Texture2D> (*paint)();
};

// The static is filled on the first call and reused, so repeated registrations share the same
// textures.
const std::vector<std::pair<std::string, std::shared_ptr<const Texture2D>>>& Pictures() {
  static const std::vector<std::pair<std::string, std::shared_ptr<const Texture2D>>> pictures = [] {
    // The size must match the number of entries: a shorter list would leave null entries, and the
    // loop below would call a null paint.
    const std::array<Art, 16> art = {{{kButton, [] { return ButtonFace(kButton, Color::white()); }},
                                      {kGoButton, [] { return ButtonFace(kGoButton, Color(0.18f, 0.72f, 0.32f)); }},
                                      {kPanel, PanelPlate},
                                      {kFrame, FrameRing},
                                      {kRound, Disc},
                                      {kGradient, Gradient},
                                      {kStreaks, Streaks},
                                      {kGlow, [] { return engine::TextureGenerator::SoftDot(64); }},
                                      {kLock, Padlock},
                                      {kCoin, CoinFace},
                                      {kFlag, CheckeredFlag},
                                      {kBolt, LightningBolt},
                                      {kArrow, Chevron},
                                      {kDesert, DesertCard},
                                      {kSnow, SnowCard},
                                      {kCity, CityCard}}};
    std::vector<std::pair<std::string, std::shared_ptr<const Texture2D>>> out;
    for (const Art& a : art) out.emplace_back(a.name, a.paint());
    return out;
  }();
  return pictures;
}

}  // namespace

// Needs a current engine. Sprites are filed under the table's names, which also covers the glow,
// whose texture is not named by Paint.
void Register() {
  auto& collection = engine::Engine::Current().Service<engine::SpriteCollection>();
  for (const auto& [name, texture] : Pictures()) collection.Add(name, texture);
}

}  // namespace scenes::menu_art
