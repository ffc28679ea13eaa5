#pragma once
// Decoding downloaded image files (PNG) into pixels a texture can be made from, scaled down while
// they are read: a large image never needs its full size in memory.
#include <atomic>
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

// The PNG image in file, whatever its own channel count, as RGBA. When a side is longer than
// fitSide pixels the image is scaled down (each pixel the alpha-weighted average of the ones it
// covers, the shape kept) until it fits fitSide x fitSide, as its rows are read: memory stays
// about fitSide^2 * 44 bytes whatever the image's size. nullopt for data that is not a PNG
// (JPEG included), is damaged, is wider or taller than kMaxImageSide, or when stop turns true
// (checked once per row; may be null). Keeps nothing of file. Safe on any thread.
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> file, int fitSide = kMaxImageSide,
                                        const std::atomic<bool>* stop = nullptr);

}  // namespace engine
