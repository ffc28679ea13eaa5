/*
 * Implements creating, finding, renaming and activating scene objects, and hands the work that
 * touches other objects to the engine. Static lookups go through the current engine, while an
 * existing object uses the engine it was made with. Activation is stored twice: the object's own
 * flag, and a derived flag that also covers its ancestors and is pushed down the tree on each
 * change. Paths are cached against one change counter shared by all objects.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
  transform_.owner_ = this;
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
  const std::vector<GameObject*>* named = Engine::Current().byName_.Named(name);
  if (!named) return nullptr;
  // Destroyed objects stay in memory until the end of the frame, so a match may already be dead.
  for (GameObject* o : *named) {
    if (!o->destroyed() && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return Engine::Current().FirstObject([tag](const GameObject& o) { return o.activeInHierarchy() && o.tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : Engine::Current().Objects()) {
    if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
  }
  return out;
}

void GameObject::SetName(std::string name) {
  // Runs while name_ still holds the old name; the new one is moved from only afterwards.
  engine_.byName_.Rename(*this, name);
  name_ = std::move(name);
  // Makes every cached path stale, since descendants' paths contain this name too.
  ++hierarchyChanges_;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log("layer " + std::to_string(layer) + " of " + path() + " is not 0 to 31: ignored");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  if (Trace* trace = engine_.trace()) trace->Event("active").Str("object", path()).Bool("value", active);
  const Transform* parent = transform_.parent();
  const bool wasActive = activeInHierarchy_;
  UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
  // Under an inactive parent only activeSelf_ changes, so no callbacks are due.
  if (wasActive == activeInHierarchy_) return;
  if (!activeInHierarchy_) engine_.StopRoutinesInInactive(*this);
  // Comes after the whole subtree's flags are updated, so callbacks see the final state.
  engine_.RefreshTree(*this);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (Transform* child : transform_.children_) child->gameObject().UpdateActiveInHierarchy(activeInHierarchy_);
}

namespace {
void AppendPath(const GameObject& object, std::string& out) {
  if (const Transform* parent = object.transform().parent()) {
    AppendPath(parent->gameObject(), out);
    out += '/';
  }
  out += object.name();
}
}  // namespace

const std::string& GameObject::path() const {
  // pathAt_ starts at 0 and the counter at 1, so the first call always builds the path.
  if (pathAt_ != hierarchyChanges_) {
    path_.clear();
    AppendPath(*this, path_);
    pathAt_ = hierarchyChanges_;
  }
  return path_;
}

int GameObject::sceneHandle() const { return transform_.root().gameObject().scene_; }

void GameObject::Attach(Component& component, unsigned callbacks) {
  component.owner_ = this;
  ++componentsAdded_;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    component.behaviour_ = b;
    // Set before the engine is told, because that call may sort the behaviour by these bits.
    b->callbacks_ = callbacks;
    engine_.OnComponentAdded(*b);
  }
}

void Destroy(GameObject& object) { Engine::Current().DestroyObject(object); }

void Destroy(Component& component) { Engine::Current().DestroyComponent(component); }

void DontDestroyOnLoad(GameObject& object) { Engine::Current().KeepOnLoad(object); }

}  // namespace engine
