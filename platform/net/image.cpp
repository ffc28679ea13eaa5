#include "platform/net/image.h"

#include <climits>
#include <cstddef>

// Ours alone: static, so another library compiling stb_image cannot clash with it. PNG only:
// this stb_image release writes out of bounds on damaged JPEG Huffman tables. stb itself
// refuses larger images before allocating.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#define STBI_MAX_DIMENSIONS 4096
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

static_assert(STBI_MAX_DIMENSIONS == kMaxImageSide);

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// stb reads chunk by chunk without this check: an empty image-data chunk makes it copy zero
// bytes to a null buffer. Chunks that overrun the file are left for stb to refuse.
bool HasEmptyImageData(std::span<const std::uint8_t> file) {
  std::size_t at = 8;  // after the signature
  while (file.size() - at >= 12) {
    const std::uint32_t length = BigEndian32(&file[at]);
    const std::uint8_t* type = &file[at + 4];
    if (length == 0 && type[0] == 'I' && type[1] == 'D' && type[2] == 'A' && type[3] == 'T') return true;
    if (length > file.size() - at - 12) return false;
    at += 12 + length;
  }
  return false;
}

}  // namespace

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> file) {
  if (file.size() < 8 || file.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const int length = static_cast<int>(file.size());
  int width = 0, height = 0, channels = 0;
  // The header first: a huge image is refused without decoding a pixel.
  if (!stbi_info_from_memory(file.data(), length, &width, &height, &channels)) return std::nullopt;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return std::nullopt;
  if (HasEmptyImageData(file)) return std::nullopt;
  stbi_uc* pixels = stbi_load_from_memory(file.data(), length, &width, &height, &channels, 4);
  if (!pixels) return std::nullopt;
  DecodedImage image;
  if (width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide) {
    image.width = width;
    image.height = height;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    image.rgba.assign(pixels, pixels + size);
  }
  stbi_image_free(pixels);
  if (image.rgba.empty()) return std::nullopt;
  return image;
}

}  // namespace engine
