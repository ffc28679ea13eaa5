#pragma once
// Components, and behaviours: components with enabled state and engine callbacks.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/methods.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct Coroutine;
class Routine;

class Behaviour;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;

  // The class name, without namespaces, as logs and traces show it.
  std::string typeName() const;

  // This component as a behaviour, or null; as a dynamic_cast would, at the cost of a load.
  Behaviour* asBehaviour() const { return behaviour_; }

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;  // the owner frees its components before itself
  Behaviour* behaviour_ = nullptr;
};

// Which callbacks a behaviour class overrides, found when it is added.
enum CallbackBits : unsigned {
  kHasStart = 1u << 0,
  kHasUpdate = 1u << 1,
  kHasFixedUpdate = 1u << 2,
  kHasLateUpdate = 1u << 3,
  kHasTriggerEnter = 1u << 4,
  kHasTriggerStay = 1u << 5,
  kHasTriggerExit = 1u << 6,
  kHasCollisionEnter = 1u << 7,
  kHasAnimatorIK = 1u << 8,
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  // Enabling on an active object runs OnEnable (and Awake first, if it never ran); disabling runs OnDisable.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Whether the class overrides the callback (a behaviour that does not is not called).
  bool Overrides(CallbackBits callback) const { return (callbacks_ & callback) != 0; }

  // Calls by name, in scaled seconds. They fire while the object is inactive or this is
  // disabled, and die with this behaviour.
  void Invoke(const std::string& method, float delay);
  // First call after delay, then every rate seconds (rate <= 0 makes it a single call).
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

  // Runs routine at once up to its first suspension. It stops when this object becomes
  // inactive or this is destroyed; disabling only the behaviour does not stop it.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

  // The method of this name reachable by name (see ENGINE_METHODS), or null.
  virtual const MethodEntry* FindMethod(std::string_view name) const;

  // Engine callbacks, in the order and under the rules of the engine contract.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collision& /*collision*/) {}
  virtual void OnAnimatorIK(int /*layer*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

 private:
  friend class GameObject;
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  unsigned callbacks_ = 0;
};

}  // namespace engine
