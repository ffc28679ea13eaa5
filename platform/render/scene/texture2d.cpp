/*
 * Stores pixels as one flat byte array and bumps the asset revision on each pixel write, which
 * tells a renderer that its copy is stale. The size is fixed at construction, and both
 * single-pixel methods go through Offset for their bounds check.
 */
#include "platform/render/scene/texture2d.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

Color32 Color32::From(Color c) {
  // For example, 0.5 becomes 127.5 and rounds to 128.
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

std::size_t Texture2D::Offset(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the texture");
  // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
}

Color32 Texture2D::GetPixel(int x, int y) const {
  const std::size_t i = Offset(x, y);
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  const std::size_t i = Offset(x, y);
  pixels_[i] = c.r;
  pixels_[i + 1] = c.g;
  pixels_[i + 2] = c.b;
  pixels_[i + 3] = c.a;
  Touch();
}

void Texture2D::SetPixels(std::vector<std::uint8_t> rgba) {
  // An exact size match keeps every offset that passes the bounds check inside the buffer.
  if (rgba.size() != pixels_.size()) throw std::invalid_argument("pixel data does not match the texture size");
  pixels_ = std::move(rgba);
  Touch();
}

}  // namespace engine
