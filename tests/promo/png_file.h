#pragma once
// PNG files made on the spot, so the tests need no image files.
#include <cstdint>
#include <string>

namespace promotest {

// The red, green, blue and alpha of pixel (x, y), rows counted from the top of the file.
inline std::uint8_t PixelAt(int x, int y, int channel) {
  return static_cast<std::uint8_t>(x * 50 + y * 70 + channel * 30 + 5);
}

// A width x height RGBA PNG of PixelAt.
std::string MakePng(int width, int height);
// A width x height RGBA PNG of one colour: small as a file, however large as pixels.
std::string MakeSolidPng(int width, int height);

}  // namespace promotest
