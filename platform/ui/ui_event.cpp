/*
 * Delivers the two kinds of widget callback: bindings become by-name messages, while code
 * listeners run under the engine's guard.
 */
#include "platform/ui/ui_event.h"

#include <variant>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {
namespace detail {

void SendBinding(const Behaviour& owner, const UiBinding& binding, const MethodArg& value) {
  GameObject* target = binding.target.get();
  if (!target) {
    Log("binding " + binding.method + " of " + owner.gameObject().path() + " " + owner.typeName() +
        " has no target");
    return;
  }
  // A binding's own argument wins over the event's value: bound with 2.0f, a slider at 0.7 still
  // sends 2.0f.
  const bool fixed = !std::holds_alternative<std::monostate>(binding.arg);
  SendMessage(*target, binding.method, fixed ? binding.arg : value, CallVia::UI);
}

void RunListener(Behaviour& owner, std::string_view event, const std::function<void()>& fn) {
  Engine::Current().Guard(owner, event, fn);
}

}  // namespace detail
}  // namespace engine
