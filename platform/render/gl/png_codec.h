#pragma once
// PNG files of RGBA pixels (screenshots).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/scene/renderer.h"

namespace engine {

class PngCodec {
 public:
  // The PNG bytes of the picture (rows top-down); empty when the picture is empty or malformed.
  static std::vector<std::uint8_t> Encode(const PixelBuffer& picture);
  // Decodes PNG bytes into RGBA (rows top-down); false, and out emptied, when they are no PNG.
  static bool Decode(const std::vector<std::uint8_t>& bytes, PixelBuffer& out);
  // Encodes and writes the file at path (replacing it); false when either fails.
  static bool Save(const std::string& path, const PixelBuffer& picture);
};

}  // namespace engine
