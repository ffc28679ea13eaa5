#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_cast.h"
#include "platform/engine/methods.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace engine {

class Engine;

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;

class GameObject final : public Object {
 public:
  // Creates an object in the active scene of the current engine (under parent, keeping its
  // local pose at the origin). The reference is valid until the object is destroyed.
  static GameObject& Create(std::string name, Transform* parent = nullptr);

  // The first active object of that name in the loaded scenes, or null.
  static GameObject* Find(std::string_view name);
  // The first active object with that tag, or null; all active ones, in creation order.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // Layers are 0 to 31 (masks are 1 << layer); others are logged and ignored.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Itself and every ancestor active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // The names from the root down, joined by "/": how logs and traces name an object. Kept
  // between calls (a trace names objects every frame); valid until a name or parent changes.
  const std::string& path() const;
  // Index of the scene this object belongs to (the survivors' scene for DontDestroyOnLoad).
  int sceneHandle() const;

  // Adds a component. On an active object outside a scene build, its Awake and OnEnable run now.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The same into out (cleared first), whose storage is reused (for callers that ask every frame).
  template <class T>
  void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
    out.clear();
    AppendComponentsInChildren(includeInactive, out);
  }

  int SendMessage(std::string_view method, const MethodArg& arg = {}, bool requireReceiver = true) {
    return engine::SendMessage(*this, method, arg, CallVia::Message, requireReceiver);
  }

  // Components in the order they were added, destroyed ones included until the end of the frame.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool destroyed() const { return destroyed_; }
  // Grows with each component added: a list made from the components can tell it is stale.
  std::uint64_t componentsAdded() const { return componentsAdded_; }
  // Rises with each object the engine creates: sorts objects in creation order.
  std::uint64_t serial() const { return serial_; }

 private:
  friend class Engine;
  friend class Transform;
  GameObject(Engine& engine, std::string name);
  void Attach(Component& component, unsigned callbacks);
  void UpdateActiveInHierarchy(bool parentActive);

  template <class T>
  static unsigned CallbacksOf();
  // GetComponents and GetComponentsInChildren, appending to one list.
  template <class T>
  void AppendComponents(std::vector<T*>& out) const;
  template <class T>
  void AppendComponentsInChildren(bool includeInactive, std::vector<T*>& out) const;

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = kDefaultLayer;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  int scene_ = 0;  // meaningful on roots
  std::uint64_t serial_ = 0;
  std::uint64_t componentsAdded_ = 0;
  mutable std::string path_;
  mutable std::uint64_t pathAt_ = 0;  // the renames and reparents path_ was made after
  // Every rename and reparent anywhere: one that may lengthen or shorten any path.
  static inline std::uint64_t hierarchyChanges_ = 1;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Destroys at once: the object (with its children) or component gets no further callbacks
// after OnDisable and OnDestroy, and every Ref to it reads null. Memory goes at the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);
template <class T>
void Destroy(const Ref<T>& ref) {
  if (T* target = ref.get()) Destroy(*target);
}
// Keeps a root object and its children across scene loads (a child's root is kept).
void DontDestroyOnLoad(GameObject& object);

// --- templates -------------------------------------------------------------------------

template <class T>
unsigned GameObject::CallbacksOf() {
  unsigned bits = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    using Plain = void (Behaviour::*)();
    if constexpr (!std::is_same_v<decltype(&T::Start), Plain>) bits |= kHasStart;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) bits |= kHasUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) bits |= kHasFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) bits |= kHasLateUpdate;
    using OnCollider = void (Behaviour::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), OnCollider>) bits |= kHasTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), OnCollider>) bits |= kHasTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), OnCollider>) bits |= kHasTriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Behaviour::*)(Collision&)>) {
      bits |= kHasCollisionEnter;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnAnimatorIK), void (Behaviour::*)(int)>) bits |= kHasAnimatorIK;
  }
  return bits;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
  static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& component = *owned;
  components_.push_back(std::move(owned));
  Attach(component, CallbacksOf<T>());
  return component;
}

template <class T>
T* GameObject::GetComponent() const {
  if constexpr (std::is_same_v<T, Transform>) {
    return const_cast<Transform*>(&transform_);
  } else {
    for (const auto& c : components_) {
      if (!c->alive()) continue;
      if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  AppendComponents(out);
  return out;
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if (!c->alive()) continue;
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (Transform* child : transform_.children_) {
    if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  AppendComponentsInChildren(includeInactive, out);
  return out;
}

template <class T>
void GameObject::AppendComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
  if (!includeInactive && !activeInHierarchy_) return;
  if (destroyed_) return;
  AppendComponents(out);
  for (Transform* child : transform_.children_) child->gameObject().AppendComponentsInChildren<T>(includeInactive, out);
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
