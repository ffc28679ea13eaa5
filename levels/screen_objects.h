#pragma once
// Switching the scene objects a screen holds, tolerating entries the scene left empty or that
// are gone.
#include <cstddef>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace screen_objects {

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* target = object.get()) target->SetActive(active);
}

// Deactivates every entry, then activates entry `shown` when there is one (negative: none).
inline void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& objects, int shown) {
  for (const engine::Ref<engine::GameObject>& object : objects) SetActive(object, false);
  if (shown >= 0 && static_cast<std::size_t>(shown) < objects.size()) SetActive(objects[static_cast<std::size_t>(shown)], true);
}

}  // namespace screen_objects
