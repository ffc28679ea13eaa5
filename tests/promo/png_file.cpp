/*
 * Turns raw RGBA bytes into a PNG held in a string. Both makers fill a buffer row by row, four
 * bytes a pixel, and pass it to Encode, where stb hands the encoded bytes to Append. The stb
 * implementation is compiled here as static, so its functions stay private to this source file.
 */
#include "tests/promo/png_file.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace promotest {

namespace {

void Append(void* file, void* data, int size) {
  static_cast<std::string*>(file)->append(static_cast<const char*>(data), size);
}

std::string Encode(int width, int height, const std::vector<std::uint8_t>& pixels) {
  std::string file;
  stbi_write_png_to_func(&Append, &file, width, height, 4, pixels.data(), width * 4);
  return file;
}

}  // namespace

std::string MakePng(int width, int height) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 4; ++c) pixels.push_back(PixelAt(x, y, c));
    }
  }
  return Encode(width, height, pixels);
}

std::string MakeSolidPng(int width, int height) {
  // Widened before multiplying, so the byte count is not computed in int.
  const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 200);
  return Encode(width, height, pixels);
}

}  // namespace promotest
