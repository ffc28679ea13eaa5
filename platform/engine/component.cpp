/*
 * Gives components their shortcuts to the owning object, and behaviours their controls over
 * enabling, timed calls and coroutines. Little is kept here: the state change or request goes to
 * Engine::Current(), which throws std::logic_error when no engine exists, and the engine runs the
 * callbacks.
 */
#include "platform/engine/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::tag() const { return owner_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

// Uses the dynamic type, so the most derived class is named: engine::DepthOfField has its last ::
// at 6 and is cut from 8. If demangling fails, the mangled name is used.
std::string Component::typeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  // __cxa_demangle returns a malloc buffer, hence std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  if (auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  // Stored first because Refresh decides from this flag whether OnEnable or OnDisable is due.
  enabled_ = enabled;
  Engine::Current().Refresh(*this);
}

bool Behaviour::isActiveAndEnabled() const { return live_; }

void Behaviour::Invoke(const std::string& method, float delay) {
  Engine& engine = Engine::Current();
  engine.invokes().Schedule(*this, method, engine.time() + delay, 0.0f);
}

void Behaviour::InvokeRepeating(const std::string& method, float delay, float rate) {
  Engine& engine = Engine::Current();
  if (rate <= 0.0f) Log("InvokeRepeating " + method + " with rate " + std::to_string(rate) + " calls it once");
  engine.invokes().Schedule(*this, method, engine.time() + delay, rate);
}

void Behaviour::CancelInvoke() { Engine::Current().invokes().Cancel(*this, nullptr); }

void Behaviour::CancelInvoke(const std::string& method) { Engine::Current().invokes().Cancel(*this, &method); }

bool Behaviour::IsInvoking(const std::string& method) const {
  return Engine::Current().invokes().IsPending(*this, method);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  // release hands over the coroutine frame: from here it must be destroyed or given to the
  // engine's routines.
  Routine::Handle handle = routine.release();
  if (!handle) return {};
  if (destroyed_ || !gameObject().activeInHierarchy()) {
    handle.destroy();
    Log("routine not started: " + gameObject().path() + " " + typeName() + " is inactive");
    return {};
  }
  return Coroutine{Engine::Current().routines().Start(*this, handle)};
}

void Behaviour::StopCoroutine(Coroutine routine) { Engine::Current().routines().Stop(routine.id); }

void Behaviour::StopAllCoroutines() { Engine::Current().routines().StopAll(*this); }

const MethodEntry* Behaviour::FindMethod(std::string_view) const { return nullptr; }

}  // namespace engine
