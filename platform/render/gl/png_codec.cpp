/*
 * Turns RGBA pixel buffers into PNG bytes and back with stb, entirely in memory. Save is Encode
 * followed by one file write.
 */
#include "platform/render/gl/png_codec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <fstream>

namespace engine {

namespace {
void Append(void* context, void* data, int size) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> PngCodec::Encode(const PixelBuffer& picture) {
  std::vector<std::uint8_t> out;
  // The width limit keeps the row stride passed to stb, width * 4, within an int.
  if (picture.width <= 0 || picture.height <= 0 || picture.width > INT_MAX / 4) return out;
  const std::size_t expected = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
  // stb is given no buffer length, so the size must match: a 2 x 3 picture holds exactly 24 bytes.
  if (picture.rgba.size() != expected) return out;
  if (!stbi_write_png_to_func(Append, &out, picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
    out.clear();
  }
  return out;
}

bool PngCodec::Decode(const std::vector<std::uint8_t>& bytes, PixelBuffer& out) {
  out = {};
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb deliver RGBA whatever the file's own channel count, so the copy below
  // can rely on 4 bytes a pixel.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return true;
}

bool PngCodec::Save(const std::string& path, const PixelBuffer& picture) {
  const std::vector<std::uint8_t> bytes = Encode(picture);
  // Tested before the file is opened, because trunc would already have emptied an existing one.
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace engine
