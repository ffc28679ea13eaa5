#pragma once
// Glyphs of a TrueType font baked into one coverage picture, and text laid out with them.
// Covers printable ASCII, Latin-1 and the usual typographic marks; anything else shows as '?'.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/text_label.h"

namespace engine {

// One glyph's square: local units with lines of height 1 and y up; uvs into the atlas.
struct GlyphQuad {
  Vector2 min, max;
  Vector2 uvMin, uvMax;
};

class FontAtlas {
 public:
  static constexpr int kSize = 1024;  // pixels across and down
  static constexpr char kDefaultFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Reads the font file at path and bakes its glyphs pixelHeight pixels tall; loaded() is false
  // (and error says why) when the file is missing or no font.
  explicit FontAtlas(const std::string& path = kDefaultFont, float pixelHeight = 48);

  bool loaded() const { return loaded_; }
  const std::string& error() const { return error_; }
  // kSize x kSize coverage bytes, row 0 at v = 0; empty unless loaded.
  const std::vector<std::uint8_t>& coverage() const { return coverage_; }

  // Squares for text (UTF-8; '\n' starts a line) placed so the anchor's point of the text block
  // sits at the origin. Invalid UTF-8 shows as '?'.
  std::vector<GlyphQuad> Layout(std::string_view text, TextAnchor anchor) const;
  // Width of the widest line, in line heights.
  float Width(std::string_view text) const;

 private:
  struct Glyph {
    float xoff, yoff, xoff2, yoff2;  // pixels from the pen, y down
    float s0, t0, s1, t1;
    float advance;
  };
  const Glyph* Find(char32_t c) const;
  std::vector<std::vector<char32_t>> Lines(std::string_view text) const;
  float LineWidth(const std::vector<char32_t>& line) const;

  bool loaded_ = false;
  std::string error_;
  std::vector<std::uint8_t> coverage_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  float ascent_ = 0;      // pixels
  float lineHeight_ = 1;  // pixels
};

}  // namespace engine
