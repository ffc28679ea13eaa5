#pragma once
// What a widget calls when it is used: listeners added in code, and bindings by method name
// that scene builders set, sent to a target object with SendMessage and CallVia::UI.
//
//   button.onClick.AddBinding(levelScreen, "SelectLevel", Ref<GameObject>(tile));
//   slider.onValueChanged.AddBinding(focusObject, "Focus");  // passes the slider's value
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/methods.h"
#include "platform/engine/object.h"

namespace engine {

class Behaviour;
class GameObject;

struct UiBinding {
  Ref<GameObject> target;
  std::string method;
  MethodArg arg;  // none: the event's own value (if it has one)
};

namespace detail {
// Sends one binding; a target that is gone logs one line and sends nothing.
void SendBinding(const Behaviour& owner, const UiBinding& binding, const MethodArg& value);
// Runs fn inside the engine's callback guard, named after the owner and the event.
void RunListener(Behaviour& owner, std::string_view event, const std::function<void()>& fn);
}  // namespace detail

// Args: nothing, or the one value the event carries (float, bool or std::string).
template <class... Args>
class UiEvent {
  static_assert(sizeof...(Args) <= 1, "a widget event carries at most one value");

 public:
  using Listener = std::function<void(Args...)>;

  // Adds a code listener; it lives as long as the widget (capture nothing that dies sooner, or use Refs).
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Removes the code listeners; bindings are scene content and stay.
  void RemoveAllListeners() { listeners_.clear(); }
  // With no arg the event's value is passed (nothing for an event without one).
  void AddBinding(Ref<GameObject> target, std::string method, MethodArg arg = {}) {
    bindings_.push_back(UiBinding{std::move(target), std::move(method), std::move(arg)});
  }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  // The bindings in the order added; valid until the next AddBinding.
  const std::vector<UiBinding>& bindings() const { return bindings_; }

  // Sends every binding, then calls every listener, each in the order added. Those added while
  // it runs wait for the next time. owner and name say who called in logs.
  void Invoke(Behaviour& owner, std::string_view name, Args... args) const {
    const MethodArg value = ValueOf(args...);
    const std::vector<UiBinding> bindings = bindings_;
    for (const UiBinding& binding : bindings) detail::SendBinding(owner, binding, value);
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
      if (listener) detail::RunListener(owner, name, [&] { listener(args...); });
    }
  }

 private:
  static MethodArg ValueOf() { return {}; }
  template <class A>
  static MethodArg ValueOf(const A& a) {
    return MethodArg(a);
  }

  std::vector<Listener> listeners_;
  std::vector<UiBinding> bindings_;
};

}  // namespace engine
