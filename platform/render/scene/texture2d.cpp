/*
 * Stores a picture as RGBA bytes and puts off painting a deferred one. Single-pixel reads and
 * writes go through pixels(), which runs the pending painter once, while SetPixels drops that
 * painter unrun. Both setters finish with Touch().
 */
#include "platform/render/scene/texture2d.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

Color32 Color32::From(Color c) {
  // Rounds to nearest: 0.5 gives 127.5, stored as 128.
  auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Texture2D::Texture2D(int width, int height, Color32 fill)
    : width_(std::clamp(width, 1, kMaxSize)), height_(std::clamp(height, 1, kMaxSize)) {
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

std::shared_ptr<Texture2D> Texture2D::Deferred(int width, int height, std::function<std::vector<std::uint8_t>()> paint) {
  // Starting at 1 by 1 keeps the constructor from allocating the full picture.
  auto texture = std::make_shared<Texture2D>(1, 1);
  texture->width_ = std::clamp(width, 1, kMaxSize);
  texture->height_ = std::clamp(height, 1, kMaxSize);
  texture->pixels_.clear();
  texture->paint_ = std::move(paint);
  return texture;
}

// Painting is no change: the revision stays, so nothing is uploaded twice.
const std::vector<std::uint8_t>& Texture2D::pixels() const {
  if (paint_) {
    // paint_ is emptied before the painter runs, so later reads find the bytes ready.
    pixels_ = std::exchange(paint_, {})();
    if (pixels_.size() != byteCount()) pixels_.assign(byteCount(), 255);
  }
  return pixels_;
}

std::size_t Texture2D::Offset(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the texture");
  // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
}

Color32 Texture2D::GetPixel(int x, int y) const {
  const std::size_t i = Offset(x, y);
  const std::vector<std::uint8_t>& p = pixels();
  return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  // Checked first, so a bad coordinate throws before anything is painted.
  const std::size_t i = Offset(x, y);
  std::vector<std::uint8_t>& p = mutablePixels();
  p[i] = c.r;
  p[i + 1] = c.g;
  p[i + 2] = c.b;
  p[i + 3] = c.a;
  Touch();
}

void Texture2D::SetPixels(std::vector<std::uint8_t> rgba) {
  if (rgba.size() != byteCount()) throw std::invalid_argument("pixel data does not match the texture size");
  // A painter left here would overwrite the new bytes at the next read.
  paint_ = {};
  pixels_ = std::move(rgba);
  Touch();
}

}  // namespace engine
