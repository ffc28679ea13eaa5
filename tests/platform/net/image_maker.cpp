/*
 * Fills a buffer with the header's test pattern and has stb_image_write encode it, collecting the
 * output in a string instead of a file.
 */
#include "tests/platform/net/image_maker.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace nettest {

namespace {

// Rows run top to bottom with the channels of a pixel side by side and no padding, the layout the
// encoders expect.
std::vector<std::uint8_t> Pattern(int width, int height, int channels) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) pixels.push_back(PatternAt(x, y, c));
    }
  }
  return pixels;
}

// Callback for the encoder, which may deliver a file in several parts, so each is appended. The
// first argument is the string passed as context.
void Append(void* file, void* data, int size) {
  static_cast<std::string*>(file)->append(static_cast<const char*>(data), size);
}

}  // namespace

std::string MakePng(int width, int height, int channels) {
  const auto pixels = Pattern(width, height, channels);
  std::string file;
  // The last argument is the length of a row in bytes: 5 pixels of 3 channels make 15.
  stbi_write_png_to_func(&Append, &file, width, height, channels, pixels.data(), width * channels);
  return file;
}

std::string MakeJpeg(int width, int height) {
  const auto pixels = Pattern(width, height, 3);
  std::string file;
  stbi_write_jpg_to_func(&Append, &file, width, height, 3, pixels.data(), 90);
  return file;
}

}  // namespace nettest
