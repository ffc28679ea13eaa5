#pragma once
// The engine's objects grouped by name, each group in creation order, so that finding an object
// by name costs the objects of that name, not the scene (the autopilot and the HUD ask every frame).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

class ObjectsByName {
 public:
  // object is the newest object of the engine (it goes last in its group).
  void Add(GameObject& object);
  // Call before object's name becomes newName.
  void Rename(GameObject& object, std::string_view newName);
  void Remove(GameObject& object);
  void Clear() { groups_.clear(); }

  // Every object of that name, in creation order, destroyed ones included until they are freed.
  const std::vector<GameObject*>* Named(std::string_view name) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Groups = std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>>;
  void Erase(GameObject& object, std::string_view name);

  Groups groups_;
};

}  // namespace engine
