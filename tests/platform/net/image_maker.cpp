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

void WriteToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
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
  auto pixels = Pattern(width, height, 4);
  std::vector<png_bytep> rows;
  for (int y = 0; y < height; ++y) rows.push_back(&pixels[static_cast<std::size_t>(y) * width * 4]);
  std::string file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &file, WriteToString, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_interlace_handling(png);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return file;
}

std::string MakeJpeg(int width, int height) {
  const auto pixels = Pattern(width, height, 3);
  std::string file;
  stbi_write_jpg_to_func(&Append, &file, width, height, 3, pixels.data(), 90);
  return file;
}

}  // namespace nettest
