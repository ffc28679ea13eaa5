#pragma once
// Decoding downloaded image files (PNG) into pixels a texture can be made from.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// 8-bit RGBA pixels, rows top to bottom, width * height * 4 bytes.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The largest width and height accepted, in pixels.
inline constexpr int kMaxImageSide = 4096;

// The PNG image in file, whatever its own channel count, as RGBA; nullopt for data that is not
// a PNG (JPEG included), is damaged, or is wider or taller than kMaxImageSide. Keeps nothing
// of file.
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> file);

}  // namespace engine
