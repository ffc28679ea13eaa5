/*
 * Maps each name to unowned pointers in ascending serial order. Add just appends, whereas Rename
 * must search for the place. Groups that empty are dropped, so Named yields null instead of an
 * empty list.
 */
#include "platform/engine/objects_by_name.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace engine {

void ObjectsByName::Add(GameObject& object) {
  auto found = groups_.find(std::string_view(object.name()));
  if (found == groups_.end()) found = groups_.emplace(object.name(), std::vector<GameObject*>{}).first;
  found->second.push_back(&object);
}

void ObjectsByName::Rename(GameObject& object, std::string_view newName) {
  // Needs object.name() to still give the old name, the key to the group it leaves.
  Erase(object, object.name());
  auto found = groups_.find(newName);
  if (found == groups_.end()) found = groups_.emplace(std::string(newName), std::vector<GameObject*>{}).first;
  std::vector<GameObject*>& group = found->second;
  // An older object renamed goes before the newer ones of its new name.
  const auto at = std::upper_bound(group.begin(), group.end(), object.serial(),
                                   [](std::uint64_t serial, const GameObject* o) { return serial < o->serial(); });
  // With serials 2, 5 and 9 in the group, 7 goes in before 9.
  group.insert(at, &object);
}

void ObjectsByName::Remove(GameObject& object) { Erase(object, object.name()); }

void ObjectsByName::Erase(GameObject& object, std::string_view name) {
  const auto found = groups_.find(name);
  if (found == groups_.end()) return;
  std::vector<GameObject*>& group = found->second;
  group.erase(std::remove(group.begin(), group.end(), &object), group.end());
  if (group.empty()) groups_.erase(found);
}

const std::vector<GameObject*>* ObjectsByName::Named(std::string_view name) const {
  const auto found = groups_.find(name);
  // Points at the live group: a later Add, Rename or Remove can change it under the caller, or
  // free it with its last object.
  return found == groups_.end() ? nullptr : &found->second;
}

}  // namespace engine
