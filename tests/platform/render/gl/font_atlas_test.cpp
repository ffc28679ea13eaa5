/*
 * Checks how text is laid out into glyph quads: where an anchor puts the block, how lines and
 * spaces count, and what odd bytes turn into. One atlas is built for the whole suite and shared by
 * its tests, which are skipped when the default font is not installed. Layout works in units of
 * one line height, with y pointing up.
 */
#include "platform/render/gl/font_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace engine {
namespace {

struct Box {
  // The bounds start inside out, so the first quad replaces both corners. With no quads they stay
  // that way, and the result is no real box.
  Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};
Box Extent(const std::vector<GlyphQuad>& quads) {
  Box b;
  for (const GlyphQuad& q : quads) {
    b.min = {std::min(b.min.x, q.min.x), std::min(b.min.y, q.min.y)};
    b.max = {std::max(b.max.x, q.max.x), std::max(b.max.y, q.max.y)};
  }
  return b;
}

class FontAtlasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Leaving atlas_ null is the sign for SetUp to skip; the font's absence is not a failure.
    if (!std::ifstream(FontAtlas::kDefaultFont)) return;
    atlas_ = new FontAtlas();
  }
  static void TearDownTestSuite() {
    delete atlas_;
    atlas_ = nullptr;
  }
  void SetUp() override {
    if (!atlas_) GTEST_SKIP() << "no font at " << FontAtlas::kDefaultFont << " (package fonts-dejavu-core)";
  }
  static FontAtlas* atlas_;
};
FontAtlas* FontAtlasTest::atlas_ = nullptr;

TEST_F(FontAtlasTest, AnchorsPlaceTheBlock) {
  ASSERT_TRUE(atlas_->loaded()) << atlas_->error();
  EXPECT_EQ(atlas_->error(), "");
  const float eps = 0.05f;
  const Box upperLeft = Extent(atlas_->Layout("Nine", TextAnchor::UpperLeft));
  // The anchor point is the origin: an upper-left block extends to +x and -y from it, a
  // lower-right one to -x and +y.
  EXPECT_GE(upperLeft.min.x, -eps);
  EXPECT_LE(upperLeft.max.y, eps);
  const Box lowerRight = Extent(atlas_->Layout("Nine", TextAnchor::LowerRight));
  EXPECT_LE(lowerRight.max.x, eps);
  EXPECT_GE(lowerRight.min.y, -eps);
  const Box middle = Extent(atlas_->Layout("Nine", TextAnchor::MiddleCenter));
  // The sum of the edges is twice the centre, so 0.1 allows the centre to be 0.05 off.
  EXPECT_NEAR(middle.min.x + middle.max.x, 0, 0.1f);
  EXPECT_NEAR(middle.min.y + middle.max.y, 0, 0.3f);
  // A line is one unit tall: capitals reach most of the way.
  EXPECT_GT(upperLeft.max.y - upperLeft.min.y, 0.5f);
  EXPECT_LT(upperLeft.max.y - upperLeft.min.y, 1.0f);
}

TEST_F(FontAtlasTest, LinesSpacesAndOddCharacters) {
  const Box one = Extent(atlas_->Layout("AB", TextAnchor::UpperLeft));
  const Box two = Extent(atlas_->Layout("AB\nAB", TextAnchor::UpperLeft));
  EXPECT_NEAR((one.min.y - two.min.y), 1.0f, 0.01f);
  EXPECT_EQ(atlas_->Layout("A B", TextAnchor::UpperLeft).size(), 2u);  // spaces advance, draw nothing
  EXPECT_GT(atlas_->Width("A B"), atlas_->Width("AB"));
  // The width of several lines is that of the widest, here the first.
  EXPECT_FLOAT_EQ(atlas_->Width("AB\nA"), atlas_->Width("AB"));
  // Latin-1 and the euro sign are in; bad bytes and unknown characters show as '?'.
  EXPECT_EQ(atlas_->Layout("\xC3\xA9\xE2\x82\xAC", TextAnchor::UpperLeft).size(), 2u);
  const auto question = atlas_->Layout("?", TextAnchor::UpperLeft);
  // An invalid byte, a euro sign cut off after two of its three bytes, and a valid character that
  // the atlas does not hold.
  for (const char* odd : {"\xFF", "\xE2\x82", "\xF0\x9F\x98\x80"}) {
    const auto quads = atlas_->Layout(odd, TextAnchor::UpperLeft);
    ASSERT_FALSE(quads.empty());
    // The same left edge in the texture means the same glyph was picked.
    for (const GlyphQuad& q : quads) EXPECT_EQ(q.uvMin.x, question[0].uvMin.x);
  }
  EXPECT_TRUE(atlas_->Layout("", TextAnchor::UpperLeft).empty());
}

TEST(FontAtlas, MissingFontLaysOutNothing) {
  FontAtlas none("/nonexistent/font.ttf");
  EXPECT_FALSE(none.loaded());
  // A font that cannot be read is reported through loaded() and error(), and the atlas can still
  // be asked for a layout.
  EXPECT_NE(none.error(), "");
  EXPECT_TRUE(none.Layout("text", TextAnchor::MiddleCenter).empty());
}

}  // namespace
}  // namespace engine
