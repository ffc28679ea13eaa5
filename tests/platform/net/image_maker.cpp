/*
 * Builds PNG and JPEG files in memory for the image tests and returns them as strings of bytes.
 * Patterned pictures are laid out in full by Pattern and encoded by stb, or by libpng when
 * interlaced; solid ones go to libpng row by row. Both libraries deliver their output in pieces
 * through a callback that appends to the string.
 */
#include "tests/platform/net/image_maker.h"

#include <png.h>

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

// Rows from the top, channels interleaved: the sample for x, y and c ends up at (y * width + x) *
// channels + c, the layout both encoders read.
std::vector<std::uint8_t> Pattern(int width, int height, int channels,
                                  const std::function<std::uint8_t(int, int, int)>& pixel = PatternAt) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) pixels.push_back(pixel(x, y, c));
    }
  }
  return pixels;
}

// The io pointer is the string given to png_set_write_fn.
void WriteToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A PNG written by libpng, which runs at full speed in any build: row(y) gives row y, rows of
// width * channels bytes.
std::string WritePng(int width, int height, int channels, bool interlaced,
                     const std::function<const std::uint8_t*(int)>& row) {
  // Indexed by channels - 1, so channels must be 1 to 4; 3 picks RGB.
  static constexpr int kColourTypes[] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                         PNG_COLOR_TYPE_RGBA};
  std::string file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here with a non-zero value, which skips the writing
  // and goes on to the clean-up.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &file, WriteToString, nullptr);
    png_set_IHDR(png, info, width, height, 8, kColourTypes[channels - 1],
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);  // the pixels as they are: quickest both ways
    // Adam7 takes seven passes and libpng wants all rows in each of them, so row(y) is called
    // repeatedly for the same y and must give the same bytes.
    const int passes = interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass) {
      for (int y = 0; y < height; ++y) png_write_row(png, row(y));
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return file;
}

void Append(void* file, void* data, int size) {
  static_cast<std::string*>(file)->append(static_cast<const char*>(data), size);
}

}  // namespace

std::string MakePng(int width, int height, int channels) {
  const auto pixels = Pattern(width, height, channels);
  std::string file;
  stbi_write_png_to_func(&Append, &file, width, height, channels, pixels.data(), width * channels);
  return file;
}

std::string MakePng(int width, int height, int channels, const std::function<std::uint8_t(int, int, int)>& pixel) {
  const auto pixels = Pattern(width, height, channels, pixel);
  std::string file;
  stbi_write_png_to_func(&Append, &file, width, height, channels, pixels.data(), width * channels);
  return file;
}

std::string MakeInterlacedPng(int width, int height) {
  const auto pixels = Pattern(width, height, 4);
  // The cast comes first so that the whole product is computed in size_t and not in int.
  return WritePng(width, height, 4, true, [&](int y) { return &pixels[static_cast<std::size_t>(y) * width * 4]; });
}

std::string MakeSolidPng(int width, int height, int channels, std::uint8_t value) {
  // One row serves for the whole height, so even a very large picture needs little memory here.
  // With an alpha channel, alpha gets the value too.
  const std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * channels, value);
  return WritePng(width, height, channels, false, [&](int) { return row.data(); });
}

std::string MakeJpeg(int width, int height) {
  // Three channels, as JPEG has no alpha.
  const auto pixels = Pattern(width, height, 3);
  std::string file;
  stbi_write_jpg_to_func(&Append, &file, width, height, 3, pixels.data(), 90);
  return file;
}

}  // namespace nettest
