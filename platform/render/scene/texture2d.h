#pragma once
// An RGBA picture shared by any number of materials and sprites (hold it in a std::shared_ptr).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/scene/render_asset.h"

namespace engine {

struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  // Each channel clamped to 0..1 and rounded.
  static Color32 From(Color c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D final : public RenderAsset {
 public:
  static constexpr int kMaxSize = 8192;

  // Pixels; sizes are clamped to 1..kMaxSize. Every pixel starts as fill.
  Texture2D(int width, int height, Color32 fill = {});
  // A picture whose pixels paint() gives at their first read or change, so that a run which never
  // draws it (a headless one) never holds them; its size is known before. paint gives the bytes
  // pixels() describes (anything else leaves every pixel white). The same picture on every call.
  // @warning not thread-safe: the first read may paint, so share it across threads only once painted.
  static std::shared_ptr<Texture2D> Deferred(int width, int height, std::function<std::vector<std::uint8_t>()> paint);

  std::string name;
  // Read when the texture is uploaded (a change shows after the next pixel change).
  FilterMode filterMode = FilterMode::Trilinear;
  WrapMode wrapMode = WrapMode::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  // Row by row from the bottom (y = 0) up, four bytes a pixel; valid until the next change.
  const std::vector<std::uint8_t>& pixels() const;
  // Throws std::out_of_range outside the picture.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  // Replaces every pixel; throws std::invalid_argument unless rgba holds width*height*4 bytes.
  void SetPixels(std::vector<std::uint8_t> rgba);
  // False while a deferred picture has not been painted yet.
  bool painted() const { return !paint_; }

 private:
  std::size_t Offset(int x, int y) const;
  std::size_t byteCount() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4; }
  std::vector<std::uint8_t>& mutablePixels() { return const_cast<std::vector<std::uint8_t>&>(pixels()); }

  int width_;
  int height_;
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::function<std::vector<std::uint8_t>()> paint_;
};

}  // namespace engine
