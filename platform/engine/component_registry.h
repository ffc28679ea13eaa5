#pragma once
// A per-engine list of the components of one kind, for kinds that are looked up every frame
// (cameras, pointer targets): reading it costs what it holds, not what the scene holds.
// A component joins from its constructor (Join); destroyed ones drop out when next met.
#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"

namespace engine {

template <class T>
class ComponentRegistry final : public EngineService {
 public:
  explicit ComponentRegistry(Engine&) {}

  // Adds component to the current engine's list; nothing without an engine.
  static void Join(T& component) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->Service<ComponentRegistry>().members_.emplace_back(component);
  }

  // What engine.FindObjectsOfType<T>() returns, in its order: the live ones on active objects,
  // objects in creation order, an object's components in the order they were added. The
  // pointers are valid for the current frame.
  static std::vector<T*> Active(Engine& engine) {
    std::vector<Ref<T>>& members = engine.Service<ComponentRegistry>().members_;
    std::erase_if(members, [](const Ref<T>& member) { return !member; });
    std::vector<T*> out;
    for (const Ref<T>& member : members) {
      T* component = member.get();
      const GameObject& object = component->gameObject();
      if (!object.destroyed() && object.activeInHierarchy()) out.push_back(component);
    }
    // Joined in construction order, which is the order within each object.
    std::stable_sort(out.begin(), out.end(),
                     [](const T* a, const T* b) { return a->gameObject().serial() < b->gameObject().serial(); });
    return out;
  }

 private:
  std::vector<Ref<T>> members_;
};

}  // namespace engine
