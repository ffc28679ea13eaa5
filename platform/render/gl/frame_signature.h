#pragma once
// Everything a gathered frame would put on the screen, as bytes: two frames with equal
// signatures draw the same picture, so the second need not be drawn at all (a still menu costs
// next to nothing). Whatever GlSceneRenderer reads to draw must be written here too.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/gl/frame_scene.h"

namespace engine {

class SpriteCollection;

class FrameSignature {
 public:
  // Replaces the contents with the signature of scene drawn into width x height pixels, sprite
  // names resolved through sprites (may be null). A frame with live particles never matches
  // another: they move on their own every frame.
  void Of(const FrameScene& scene, const SpriteCollection* sprites, int width, int height);

  bool operator==(const FrameSignature& other) const { return moving_ == other.moving_ && !moving_ && bytes_ == other.bytes_; }

 private:
  void Add(const void* data, std::size_t size);
  void Add(std::uint64_t value) { Add(&value, sizeof value); }
  void Add(float value) { Add(&value, sizeof value); }
  void Add(Color c);
  void Add(const Matrix4x4& m) { Add(m.m, sizeof m.m); }
  void Add(std::string_view text);
  void AddTexture(const Texture2D* texture);
  void AddPicture(const std::string& name, const SpriteCollection* sprites);

  std::string bytes_;
  bool moving_ = false;
};

}  // namespace engine
