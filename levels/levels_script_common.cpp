/*
 * Small helpers for the level maps that tolerate absence: a lookup that finds no object, entry or
 * button ends in a null pointer or in no action. RepairKey alone writes saved data.
 */
#include "levels/levels_script_common.h"

#include "platform/store/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite_button.h"

using namespace engine;

namespace level_maps {

int RepairKey(const std::string& key) {
  if (PlayerPrefs::GetInt(key) == 0) PlayerPrefs::SetInt(key, 1);
  return PlayerPrefs::GetInt(key);
}

GameObject* Entry(const std::vector<Ref<GameObject>>& objects, int index) {
  // The sign is tested before the cast, since -1 as a size_t becomes a huge number.
  if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) return nullptr;
  return objects[static_cast<std::size_t>(index)].get();
}

void SetToolkitButton(GameObject* object, bool enabled) {
  if (auto* button = object ? object->GetComponent<SpriteButton>() : nullptr) button->SetEnabled(enabled);
}

void MoveNamed(const std::string& name, const TweenArgs& args) {
  if (GameObject* object = GameObject::Find(name)) Tween::MoveTo(*object, args);
}

}  // namespace level_maps
