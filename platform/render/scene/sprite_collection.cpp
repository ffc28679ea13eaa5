/*
 * Keeps named texture regions in an ordered map that Add fills, overwrites or erases from and Find
 * searches without building a std::string.
 */
#include "platform/render/scene/sprite_collection.h"

namespace engine {

void SpriteCollection::Add(std::string name, std::shared_ptr<const Texture2D> texture, Vector2 uvMin, Vector2 uvMax) {
  if (!texture) {
    if (auto it = frames_.find(name); it != frames_.end()) frames_.erase(it);
    return;
  }
  // Each limit is clamped alone; their order is not checked.
  auto clamp = [](Vector2 v) { return Vector2{mathf::Clamp01(v.x), mathf::Clamp01(v.y)}; };
  frames_[std::move(name)] = SpriteFrame{std::move(texture), clamp(uvMin), clamp(uvMax)};
}

const SpriteFrame* SpriteCollection::Find(std::string_view name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : &it->second;
}

}  // namespace engine
