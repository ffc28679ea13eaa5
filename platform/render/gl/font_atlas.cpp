/*
 * Draws a fixed set of characters from a font file into one coverage bitmap, then lays out text as
 * textured quads. The constructor does all the file and packing work; later calls only read the
 * glyph table. Text is decoded from UTF-8, split into lines and measured in pixels, and results
 * are divided by the line height, so sizes come out in lines rather than pixels.
 */
#include "platform/render/gl/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// A run of consecutive code points: {0x20, 95} covers 0x20 to 0x7E.
struct CodeRange {
  char32_t first;
  int count;
};
// ASCII, Latin-1, dashes, quotes, bullet, ellipsis, euro, arrows.
constexpr CodeRange kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x2013, 2}, {0x2018, 6}, {0x2022, 1},
                                 {0x2026, 1}, {0x20AC, 1}, {0x2190, 4}};

// Code points of UTF-8 text; a malformed sequence becomes U+FFFD and decoding goes on.
std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many bytes follow; a stray continuation byte gives -1.
    // For C3 A9, one byte follows: 3 from the lead, then (3 << 6) | 0x29 = 0xE9.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // A sequence cut off by the end of the text fails here, before the loop could read past it.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (cont & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips only the one bad byte, so the next character is not swallowed: C3 41 gives U+FFFD
      // and then 'A'.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace

FontAtlas::FontAtlas(const std::string& path, float pixelHeight) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // The empty test comes first, so the font parser never sees a missing or empty file.
  if (ttf.empty() || stbtt_GetFontOffsetForIndex(ttf.data(), 0) < 0 || !stbtt_InitFont(&info, ttf.data(), 0)) {
    error_ = "no font at " + path;
    return;
  }
  coverage_.assign(static_cast<std::size_t>(kSize) * kSize, 0);
  stbtt_pack_context pack;
  // Stride 0 means tightly packed rows; 3 is the padding in pixels between glyphs.
  if (!stbtt_PackBegin(&pack, coverage_.data(), kSize, kSize, 0, 3, nullptr)) {
    error_ = "font packing failed";
    coverage_.clear();
    return;
  }
  std::vector<std::vector<stbtt_packedchar>> packed;
  std::vector<stbtt_pack_range> ranges;
  // The ranges below point into these arrays, so they must be full-sized now and stay alive until
  // packing ends.
  for (const CodeRange& r : kRanges) packed.emplace_back(static_cast<std::size_t>(r.count));
  for (std::size_t i = 0; i < std::size(kRanges); ++i) {
    stbtt_pack_range range{};
    range.font_size = pixelHeight;
    range.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
    range.num_chars = kRanges[i].count;
    range.chardata_for_range = packed[i].data();
    ranges.push_back(range);
  }
  const int allPacked = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  stbtt_PackEnd(&pack);
  // Not fatal: the atlas still loads, so a set error_ does not by itself mean that it is unusable.
  if (!allPacked) error_ = "some glyphs did not fit the atlas";

  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale;
  // descent is normally negative, so subtracting it adds height: (800 + 200 + 0) * 0.02 = 20
  // pixels. The minimum of 1 keeps the divisions in Width and Layout finite.
  lineHeight_ = std::max(static_cast<float>(ascent - descent + gap) * scale, 1.0f);
  const float inv = 1.0f / kSize;
  for (std::size_t i = 0; i < std::size(kRanges); ++i) {
    for (int k = 0; k < kRanges[i].count; ++k) {
      const stbtt_packedchar& p = packed[i][static_cast<std::size_t>(k)];
      const char32_t c = kRanges[i].first + static_cast<char32_t>(k);
      if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) == 0) continue;  // not in the font: shows as '?'
      glyphs_[c] = {p.xoff,     p.yoff,     p.xoff2,    p.yoff2,   p.x0 * inv,
                                                              p.y0 * inv, p.x1 * inv, p.y1 * inv, p.xadvance};
    }
  }
  // Set last, so the early returns above leave Layout giving no quads.
  loaded_ = true;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t c) const {
  auto it = glyphs_.find(c);
  if (it == glyphs_.end()) it = glyphs_.find(U'?');
  // Null only if the font lacks '?' too; callers then skip the character without advancing.
  return it == glyphs_.end() ? nullptr : &it->second;
}

std::vector<std::vector<char32_t>> FontAtlas::Lines(std::string_view text) const {
  // Starts with one line, so empty text is one empty line and "a\n" is two.
  std::vector<std::vector<char32_t>> lines(1);
  for (char32_t c : Decode(text)) {
    if (c == U'\n') lines.emplace_back();
    else if (c != U'\r') lines.back().push_back(c);
  }
  return lines;
}

float FontAtlas::LineWidth(const std::vector<char32_t>& line) const {
  float width = 0;
  for (char32_t c : line) {
    if (const Glyph* g = Find(c)) width += g->advance;
  }
  return width;
}

float FontAtlas::Width(std::string_view text) const {
  float widest = 0;
  for (const auto& line : Lines(text)) widest = std::max(widest, LineWidth(line));
  return widest / lineHeight_;
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view text, TextAnchor anchor) const {
  std::vector<GlyphQuad> quads;
  if (!loaded_) return quads;
  const auto lines = Lines(text);
  // Relies on the anchors being numbered row by row, three to a row: 5 gives column 2, row 1.
  const int a = static_cast<int>(anchor);
  const int column = a % 3, row = a / 3;  // left/centre/right, upper/middle/lower
  // Half the block is taken off per row: two lines of 20 pixels with ascent 16 put the first
  // baseline at 16, -4 or -24.
  const float blockHeight = lineHeight_ * static_cast<float>(lines.size());
  // Pixels, y down from the anchor point.
  float baseline = ascent_ - blockHeight * 0.5f * static_cast<float>(row);
  for (const auto& line : lines) {
    // Each line is aligned by its own width: a 30 pixel line starts at 0, -15 or -30.
    float pen = -LineWidth(line) * 0.5f * static_cast<float>(column);
    for (char32_t c : line) {
      const Glyph* g = Find(c);
      if (!g) continue;
      // Glyphs without width, such as the space, need no quad but still move the pen.
      if (g->xoff2 > g->xoff) {
        // Negating y turns pixels counted downwards into units counted upwards, so the bottom edge
        // yoff2 gives the lower corner and goes with t1.
        quads.push_back({{(pen + g->xoff) / lineHeight_, -(baseline + g->yoff2) / lineHeight_},
                         {(pen + g->xoff2) / lineHeight_, -(baseline + g->yoff) / lineHeight_},
                         {g->s0, g->t1},
                         {g->s1, g->t0}});
      }
      pen += g->advance;
    }
    baseline += lineHeight_;
  }
  return quads;
}

}  // namespace engine
