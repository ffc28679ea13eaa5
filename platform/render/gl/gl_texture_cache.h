#pragma once
// The GPU copies of textures, made on first use, replaced when a texture's revision changes and
// freed once the texture itself is gone (needs the GL context current for its whole life).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/scene/texture2d.h"

namespace engine {

class GlTextureCache {
 public:
  GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;
  ~GlTextureCache();

  // The GL texture name for texture, uploading it if needed; the 1x1 white texture for null.
  unsigned Get(const std::shared_ptr<const Texture2D>& texture);
  unsigned white() const { return white_; }
  // Frees the copies of textures that no longer exist.
  void Sweep();
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    unsigned name = 0;
    std::weak_ptr<const Texture2D> owner;
    std::uint64_t revision = 0;
  };
  std::unordered_map<std::uint64_t, Entry> entries_;
  unsigned white_ = 0;
};

}  // namespace engine
