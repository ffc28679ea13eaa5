#pragma once
// What the three older level maps share: the saved-key repair, checked entries of their object
// arrays, the 2D toolkit buttons they switch and the move tweens they run.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/tween/tween_args.h"

namespace level_maps {

// A missing key reads 0: writes 1 so that level 1 is always open. Returns the value now held.
int RepairKey(const std::string& key);

// Entry index of objects, or null when the scene gave no such entry or it is gone.
engine::GameObject* Entry(const std::vector<engine::Ref<engine::GameObject>>& objects, int index);

// Enables or disables the 2D toolkit button on object (none, or no object: nothing).
void SetToolkitButton(engine::GameObject* object, bool enabled);

// A move-to tween of the object of that name (the first active one; none: nothing).
void MoveNamed(const std::string& name, const engine::TweenArgs& args);

}  // namespace level_maps
