/*
 * Checks that a picture survives encoding and decoding unchanged, and that bad input gives false
 * or an empty result.
 */
#include "platform/render/gl/png_codec.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PngCodec, RoundTripsAndRefusesWhatIsNotAPicture) {
  PixelBuffer picture{3, 2, {}};
  for (int i = 0; i < 3 * 2 * 4; ++i) picture.rgba.push_back(static_cast<std::uint8_t>(i * 10));
  const std::vector<std::uint8_t> png = PngCodec::Encode(picture);
  ASSERT_FALSE(png.empty());
  PixelBuffer back;
  ASSERT_TRUE(PngCodec::Decode(png, back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, picture.rgba);

  EXPECT_FALSE(PngCodec::Decode({1, 2, 3, 4}, back));
  // The failed decode also clears the picture left by the earlier success.
  EXPECT_TRUE(back.rgba.empty());
  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  EXPECT_FALSE(PngCodec::Decode(truncated, back));
  // A 3 x 2 picture needs 24 bytes, so 5 do not match its size.
  EXPECT_TRUE(PngCodec::Encode({3, 2, std::vector<std::uint8_t>(5)}).empty());
  EXPECT_TRUE(PngCodec::Encode({}).empty());
  EXPECT_FALSE(PngCodec::Save("/nonexistent-dir/x.png", picture));
}

}  // namespace
}  // namespace engine
