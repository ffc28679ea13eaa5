/*
 * Walks the text one UTF-8 sequence at a time, copying most of them whole and writing control
 * characters and malformed bytes as hex escapes. SequenceLength judges each position, and its 0
 * tells Quoted to escape one byte and try again at the next.
 */
#include "app/quoted.h"

#include <algorithm>
#include <cstdint>

namespace app {
namespace {

// Bytes in the UTF-8 sequence that starts at text[at]; 0 when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  // C0 and C1 could only begin overlong forms, and F5 and up would pass U+10FFFF, so none of them
  // leads a sequence.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                                      : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                                                     : 0;
  // The caller keeps at below text.size(), so the subtraction cannot wrap. A sequence cut off by
  // the end of the text counts as malformed.
  if (length == 0 || text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  }
  // Overlong and surrogate forms, and code points past U+10FFFF.
  if (lead == 0xE0 && byte(at + 1) < 0xA0) return 0;
  if (lead == 0xED && byte(at + 1) >= 0xA0) return 0;
  if (lead == 0xF0 && byte(at + 1) < 0x90) return 0;
  if (lead == 0xF4 && byte(at + 1) >= 0x90) return 0;
  return length;
}

}  // namespace

std::string Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    const std::size_t length = SequenceLength(text, at);
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
    const bool control = length == 1 ? byte < 0x20 || byte == 0x7F
                                     : length == 2 && byte == 0xC2 && static_cast<std::uint8_t>(text[at + 1]) < 0xA0;
    if (length == 0 || control) {
      // A malformed byte still advances by 1, or the loop would never end. A C1 control has both
      // its bytes escaped: C2 85 becomes \xc2\x85.
      const std::size_t escaped = std::max<std::size_t>(length, 1);
      for (std::size_t i = 0; i < escaped; ++i) {
        const auto b = static_cast<std::uint8_t>(text[at + i]);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
      }
      at += escaped;
      continue;
    }
    out.append(text.substr(at, length));
    at += length;
  }
  return out + "\"";
}

}  // namespace app
