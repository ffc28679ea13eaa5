/*
 * Checks DecodeImage on files built in memory: the RGBA layout it returns, the limits on size,
 * shrinking to a requested side, stopping early, and refusing bad input. A test builds a file as a
 * string, passes a view of it through Bytes, and reads an optional result whose emptiness means
 * refusal. The pixel tests assert that the image exists, and its dimensions, before indexing,
 * because a wrong size would turn the reads themselves out of bounds. The tests share no state, so
 * their order does not matter.
 */
#include "platform/net/image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include "tests/platform/net/image_maker.h"

namespace engine {
namespace {

// The span owns nothing, so the string must outlive its use. Passing a temporary works here
// because it lives until the end of the full expression, which includes the decode.
std::span<const std::uint8_t> Bytes(const std::string& file) {
  return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

TEST(DecodeImage, EveryChannelCountBecomesRgbaInRowOrder) {
  for (int channels = 1; channels <= 4; ++channels) {
    const auto image = DecodeImage(Bytes(nettest::MakePng(5, 3, channels)));
    ASSERT_TRUE(image) << channels;
    ASSERT_EQ(image->width, 5);
    ASSERT_EQ(image->height, 3);
    ASSERT_EQ(image->rgba.size(), 5u * 3u * 4u);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        const std::uint8_t* p = &image->rgba[static_cast<std::size_t>((y * 5 + x) * 4)];
        const bool grey = channels <= 2;
        EXPECT_EQ(p[0], nettest::PatternAt(x, y, 0)) << channels << " at " << x << "," << y;
        EXPECT_EQ(p[1], nettest::PatternAt(x, y, grey ? 0 : 1));
        EXPECT_EQ(p[2], nettest::PatternAt(x, y, grey ? 0 : 2));
        // -1 stands for a file without alpha, which must come out opaque. With two channels, pixel
        // (1, 2) expects alpha from channel 1: 40 + 180 + 60 + 7 = 287, which wraps to 31.
        const int alphaChannel = channels == 2 ? 1 : channels == 4 ? 3 : -1;
        EXPECT_EQ(p[3], alphaChannel < 0 ? 255 : nettest::PatternAt(x, y, alphaChannel));
      }
    }
  }
}

TEST(DecodeImage, SidesUpToTheLimitOnly) {
  struct Case {
    int width, height;
    bool accepted;
  };
  // The limit itself is accepted and one more is refused, on either axis; the other side stays at
  // 1 to keep the files small.
  for (const Case c :
       {Case{kMaxImageSide, 1, true}, Case{kMaxImageSide + 1, 1, false}, Case{1, kMaxImageSide + 1, false}}) {
    const auto image = DecodeImage(Bytes(nettest::MakePng(c.width, c.height, 1)));
    EXPECT_EQ(image.has_value(), c.accepted) << c.width << "x" << c.height;
  }
}

TEST(DecodeImage, AnInterlacedFileGivesTheSamePixels) {
  // Small sizes leave some interlace passes without pixels: 1x1 fills only the first, 3x2 skips
  // those starting at column 4, row 4 or row 2. 13x9 has pixels in all seven.
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{13, 9}}) {
    const auto image = DecodeImage(Bytes(nettest::MakeInterlacedPng(width, height)));
    ASSERT_TRUE(image) << width << "x" << height;
    ASSERT_EQ(image->width, width);
    ASSERT_EQ(image->height, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        for (int c = 0; c < 4; ++c) {
          EXPECT_EQ(image->rgba[static_cast<std::size_t>((y * width + x) * 4 + c)], nettest::PatternAt(x, y, c))
              << x << "," << y << " channel " << c;
        }
      }
    }
  }
}

// A large image is scaled down as it is read, to fit the side asked for, with its shape.
TEST(DecodeImage, ALargerImageIsScaledDownToFit) {
  struct Case {
    int width, height, fitSide;
    int fittedWidth, fittedHeight;
    bool interlaced;
  };
  // The longer side becomes fitSide and the other follows in proportion, but stays whole: 10 * 256
  // / 1000 = 2.56 gives 3, and 200 * 256 / 300 = 170.7 gives 171.
  const Case cases[] = {
      {kMaxImageSide, kMaxImageSide, 256, 256, 256, false},
      {1000, 10, 256, 256, 3, false},
      {10, 1000, 100, 1, 100, false},
      {300, 200, 256, 256, 171, true},
      {200, 100, 256, 200, 100, false},  // small enough: as it is
  };
  for (const Case& c : cases) {
    // Black and white columns in pairs: every cell of the smaller image averages to grey.
    const std::string file = c.interlaced ? nettest::MakeInterlacedPng(c.width, c.height)
                                          : nettest::MakePng(c.width, c.height, 1, [](int x, int, int) {
                                              return static_cast<std::uint8_t>(x % 2 ? 255 : 0);
                                            });
    const auto image = DecodeImage(Bytes(file), c.fitSide);
    ASSERT_TRUE(image) << c.width << "x" << c.height;
    EXPECT_EQ(image->width, c.fittedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(image->height, c.fittedHeight) << c.width << "x" << c.height;
    ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(c.fittedWidth * c.fittedHeight * 4));
    // Grey is expected only where a cell spans at least four columns, so 1000 to 256 is left out.
    // Ten columns into one average 127.5, hence the tolerance of 1. Interlaced files carry the
    // test pattern instead of columns.
    if (!c.interlaced && c.fittedWidth * 4 <= c.width) {
      EXPECT_NEAR(image->rgba[0], 128, 1);
      EXPECT_EQ(image->rgba[3], 255);
    }
  }
}

// A transparent pixel's colour does not bleed into its opaque neighbours'.
TEST(DecodeImage, ScalingWeighsColoursByTheirAlpha) {
  // Opaque blue beside transparent red, column by column.
  const auto image = DecodeImage(Bytes(nettest::MakePng(64, 64, 4, [](int x, int, int c) -> std::uint8_t {
                                   const bool blue = x % 2 == 0;
                                   if (c == 3) return blue ? 255 : 0;
                                   // Even columns get 255 in channel 2 alone; odd ones get 255 in
                                   // channels 0 and 1, hidden by zero alpha.
                                   return (c == 2) == blue ? 255 : 0;
                                 })),
                                 16);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 16);
  const std::uint8_t* p = image->rgba.data();
  // Four columns merge into each cell, two of them opaque. Weighted by alpha, the colour stays
  // pure blue while alpha averages to 127.5; a plain average would give about 128 in all the
  // colour channels.
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 255);
  EXPECT_NEAR(p[3], 128, 1);
}

TEST(DecodeImage, AStopFlagEndsTheDecode) {
  // Set before the call, so the decode must give up without a result. The same size and fit
  // succeed in the scaling test above, which leaves the flag as the difference.
  const std::atomic<bool> stop{true};
  EXPECT_FALSE(DecodeImage(Bytes(nettest::MakePng(64, 64, 4)), 16, &stop));
}

TEST(DecodeImage, GarbageIsRefused) {
  const std::string png = nettest::MakePng(4, 4, 4);
  // The new width is big-endian 0x7fffffff, or 2147483647, the largest a PNG header may state,
  // with data for a single pixel behind it.
  std::string hugeHeader = nettest::MakePng(1, 1, 4);
  // IHDR's width, right after the 8-byte signature, the chunk length and its type.
  hugeHeader.replace(16, 4, std::string("\x7f\xff\xff\xff", 4));
  const std::string cases[] = {
      "",
      "hello, riders",
      png.substr(0, 8),               // the signature alone
      png.substr(0, png.size() / 2),  // cut off half-way
      hugeHeader,
      nettest::MakeJpeg(8, 8),  // formats we do not take
      "GIF89a\x01",
  };
  for (const std::string& file : cases) EXPECT_FALSE(DecodeImage(Bytes(file))) << file.size() << " bytes";
}

// Damaged files must be refused or decoded, never crash or read out of bounds (the
// sanitizers watch this run).
TEST(DecodeImage, DamagedFilesNeverBreakTheDecoder) {
  // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
  std::mt19937 random(1234);
  for (const std::string& original : {nettest::MakePng(17, 9, 4), nettest::MakePng(40, 3, 1)}) {
    for (int round = 0; round < 1500; ++round) {
      std::string file = original;
      const int flips = 1 + static_cast<int>(random() % 4);
      for (int i = 0; i < flips; ++i) file[random() % file.size()] = static_cast<char>(random());
      // Every fifth round also cuts the file to between 0 and size - 1 bytes, so an empty file can
      // occur.
      if (round % 5 == 0) file.resize(random() % file.size());
      const auto image = DecodeImage(Bytes(file));
      if (image) {
        // Damage may alter the header, so the buffer is held to the dimensions the image reports,
        // not the original's. Widening before multiplying keeps the product from overflowing int.
        EXPECT_EQ(image->rgba.size(),
                  static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4u);
      }
    }
  }
}

}  // namespace
}  // namespace engine
