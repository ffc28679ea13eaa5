#pragma once
// PNG and JPEG files made on the spot, so the tests need no image files.
#include <cstdint>
#include <functional>
#include <string>

namespace nettest {

// The test pattern's value of channel c at pixel (x, y).
inline std::uint8_t PatternAt(int x, int y, int c) { return static_cast<std::uint8_t>(x * 40 + y * 90 + c * 60 + 7); }

// A width x height PNG of the test pattern with that many channels (1 to 4).
std::string MakePng(int width, int height, int channels);
// The same with every channel value from pixel(x, y, c).
std::string MakePng(int width, int height, int channels, const std::function<std::uint8_t(int, int, int)>& pixel);
// A width x height RGBA PNG of the test pattern, interlaced (seven passes).
std::string MakeInterlacedPng(int width, int height);
// A width x height PNG with value in every channel: small as a file however large as pixels, and
// quick to make at any size.
std::string MakeSolidPng(int width, int height, int channels, std::uint8_t value);
// A width x height JPEG (quality 90) of the test pattern, in colour.
std::string MakeJpeg(int width, int height);

}  // namespace nettest
