#pragma once
// The pictures sprites and UI images name (their spriteName): each a texture, or a part of one.
// Scenes register them while they build; the renderer looks them up each frame.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/render/scene/texture2d.h"

namespace engine {

struct SpriteFrame {
  std::shared_ptr<const Texture2D> texture;
  // The part of the texture, 0 to 1 from its lower-left corner.
  Vector2 uvMin{0, 0};
  Vector2 uvMax{1, 1};
};

class SpriteCollection final : public EngineService {
 public:
  explicit SpriteCollection(Engine&) {}

  // Registers (or replaces) a picture; a null texture removes the name. uv limits are clamped to 0..1.
  void Add(std::string name, std::shared_ptr<const Texture2D> texture, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
  // The picture of that name, or null; valid until that name is added or removed again.
  const SpriteFrame* Find(std::string_view name) const;
  int count() const { return static_cast<int>(frames_.size()); }

 private:
  std::map<std::string, SpriteFrame, std::less<>> frames_;
};

}  // namespace engine
