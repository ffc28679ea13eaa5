#pragma once
// A per-engine list of the components of one kind, for kinds that are looked up every frame
// (cameras, pointer targets): reading it costs what it holds, not what the scene holds.
// A component joins from its constructor (Join); destroyed ones drop out when next met.
#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/small_sort.h"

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
    std::vector<T*> out;
    Active(engine, out);
    return out;
  }
  // The same into out, whose storage is reused (for callers that ask every frame).
  static void Active(Engine& engine, std::vector<T*>& out) {
    out.clear();
    for (const Ref<T>& member : Members(engine)) {
      T* component = member.get();
      if (IsActive(*component)) out.push_back(component);
    }
    // Joined in construction order, which is the order within each object.
    StableSortInPlace(out.begin(), out.end(),
                      [](const T* a, const T* b) { return a->gameObject().serial() < b->gameObject().serial(); });
  }
  // The first of Active(engine) that pred accepts, or null, without making the list.
  template <class Pred>
  static T* First(Engine& engine, Pred&& pred) {
    T* first = nullptr;
    for (const Ref<T>& member : Members(engine)) {
      T* component = member.get();
      if (!IsActive(*component) || !pred(*component)) continue;
      if (!first || component->gameObject().serial() < first->gameObject().serial()) first = component;
    }
    return first;
  }

 private:
  static std::vector<Ref<T>>& Members(Engine& engine) {
    std::vector<Ref<T>>& members = engine.Service<ComponentRegistry>().members_;
    std::erase_if(members, [](const Ref<T>& member) { return !member; });
    return members;
  }
  static bool IsActive(const T& component) {
    const GameObject& object = component.gameObject();
    return !object.destroyed() && object.activeInHierarchy();
  }

  std::vector<Ref<T>> members_;
};

}  // namespace engine
