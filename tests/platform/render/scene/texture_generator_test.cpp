/*
 * Runs a table of texture generators through shared checks, then pins single pixels of the simple
 * patterns and the storage rules of Texture2D. The shared checks compare whole byte arrays for
 * repeatability and the two edge columns for tiling.
 */
#include "platform/render/scene/texture_generator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

const Color kRed{1, 0, 0}, kBlue{0, 0, 1};

struct Generator {
  std::string name;
  std::function<std::shared_ptr<Texture2D>(std::uint32_t seed)> make;
  // When false, make ignores its seed, so the test must not expect another seed to change the
  // pixels.
  bool seeded;
};

// Each entry makes a 64-pixel square, because the seam test names columns 0, 31, 32 and 63
// directly.
std::vector<Generator> Generators() {
  return {
      {"checker", [](std::uint32_t) { return TextureGenerator::Checker(64, 4, kRed, kBlue); }, false},
      {"stripes", [](std::uint32_t) { return TextureGenerator::Stripes(64, 4, kRed, kBlue, 0.25f); }, false},
      {"noise", [](std::uint32_t s) { return TextureGenerator::Noise(64, 4, s, kRed, kBlue); }, true},
      {"asphalt", [](std::uint32_t s) { return TextureGenerator::Asphalt(64, s); }, true},
      {"sand", [](std::uint32_t s) { return TextureGenerator::Sand(64, s); }, true},
      {"snow", [](std::uint32_t s) { return TextureGenerator::Snow(64, s); }, true},
      {"brick", [](std::uint32_t s) { return TextureGenerator::BrickWall(64, s, kRed, Color::white()); }, true},
      {"brick windows", [](std::uint32_t s) { return TextureGenerator::BrickWall(64, s, kRed, Color::white(), 4, 4); }, true},
      {"soft dot", [](std::uint32_t) { return TextureGenerator::SoftDot(64); }, false},
  };
}

// Mean difference of all channels between two columns of pixels.
double ColumnDifference(const Texture2D& t, int x0, int x1) {
  double sum = 0;
  for (int y = 0; y < t.height(); ++y) {
    const Color32 a = t.GetPixel(x0, y), b = t.GetPixel(x1, y);
    sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
  }
  // Divides by the rows but not by the four channels: red against blue in every row gives 255 +
  // 255 = 510.
  return sum / t.height();
}

TEST(TextureGenerator, DeterministicSeededAndSeamless) {
  for (const Generator& g : Generators()) {
    SCOPED_TRACE(g.name);
    auto first = g.make(7), again = g.make(7);
    ASSERT_EQ(first->width(), 64);
    ASSERT_EQ(first->height(), 64);
    EXPECT_EQ(first->pixels(), again->pixels());
    if (g.seeded) {
      EXPECT_NE(first->pixels(), g.make(8)->pixels());
    }
    // Across the wrap the picture changes no more than between neighbours inside it.
    const double seam = ColumnDifference(*first, 63, 0), inside = ColumnDifference(*first, 31, 32);
    // The constant 8 leaves room for small differences at the seam when the two middle columns are
    // equal and inside is 0.
    EXPECT_LE(seam, 2 * inside + 8);
  }
}

TEST(TextureGenerator, PatternsLandWhereAsked) {
  // Two cells over 8 pixels make each 4 wide, so one step along x flips the colour and a second
  // step along y flips it back.
  auto checker = TextureGenerator::Checker(8, 2, kRed, kBlue);
  EXPECT_EQ(checker->GetPixel(0, 0), Color32::From(kRed));
  EXPECT_EQ(checker->GetPixel(4, 0), Color32::From(kBlue));
  EXPECT_EQ(checker->GetPixel(4, 4), Color32::From(kRed));

  // Two bands over 8 rows are 4 rows each, and 0.25 of that is one red row: row 0 is red, row 1
  // blue, and row 4 starts the next band.
  auto stripes = TextureGenerator::Stripes(8, 2, kRed, kBlue, 0.25f, true);
  EXPECT_EQ(stripes->GetPixel(5, 0), Color32::From(kRed));   // a quarter of each band is red
  EXPECT_EQ(stripes->GetPixel(5, 1), Color32::From(kBlue));
  EXPECT_EQ(stripes->GetPixel(5, 4), Color32::From(kRed));

  auto dot = TextureGenerator::SoftDot(16);
  EXPECT_EQ(dot->GetPixel(0, 0).a, 0);
  EXPECT_GT(dot->GetPixel(8, 8).a, 200);
  // A flat core: a quarter of the way out still opaque where the plain dot has faded by half.
  EXPECT_EQ(TextureGenerator::SoftDot(16, 0.5f)->GetPixel(10, 8).a, 255);
  EXPECT_LT(dot->GetPixel(10, 8).a, 160);

  EXPECT_EQ(TextureGenerator::Checker(0, 0, kRed, kBlue)->width(), 1);  // sizes clamp
}

TEST(Texture2D, CheckedAccess) {
  Texture2D t(2, 3, {1, 2, 3, 4});
  EXPECT_EQ(t.pixels().size(), 24u);
  EXPECT_EQ(t.GetPixel(1, 2), (Color32{1, 2, 3, 4}));
  const auto before = t.revision();
  t.SetPixel(1, 2, {9, 9, 9, 9});
  EXPECT_GT(t.revision(), before);
  // Four bytes a pixel, row by row: (2 * 2 + 1) * 4 = 20 is the red byte of pixel (1, 2).
  EXPECT_EQ(t.pixels()[20], 9);  // rows from the bottom up
  EXPECT_THROW(t.GetPixel(2, 0), std::out_of_range);
  EXPECT_THROW(t.SetPixel(0, -1, {}), std::out_of_range);
  // A full replacement must match the 2 x 3 x 4 = 24 bytes of the texture.
  EXPECT_THROW(t.SetPixels(std::vector<std::uint8_t>(5)), std::invalid_argument);
  EXPECT_EQ(Texture2D(-5, 100000).width(), 1);
  // Channels clamp to 0..1 before scaling, and 0.5 * 255 = 127.5 rounds up to 128.
  EXPECT_EQ(Color32::From({2, -1, 0.5f, 1}), (Color32{255, 0, 128, 255}));
}

}  // namespace
}  // namespace engine
