/*
 * Turns a method name and an optional argument into a call on a component. SendMessage picks the
 * live behaviours that know the name and passes each to CallByName, which finds the table entry,
 * traces the call if a trace is on, and runs it inside the engine's guard. Unknown names and
 * arguments that do not fit are logged.
 */
#include "platform/engine/methods.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

const char* ToString(CallVia via) {
  switch (via) {
    case CallVia::Invoke: return "invoke";
    case CallVia::Message: return "message";
    case CallVia::Tween: return "tween";
    case CallVia::Animation: return "animation";
    case CallVia::UI: return "ui";
  }
  return "?";
}

namespace {

void TraceCall(Trace& trace, Behaviour& target, std::string_view method, const MethodArg& arg, CallVia via) {
  Trace::Line line = trace.Event("call");
  line.Str("object", target.gameObject().path()).Str("component", target.typeName()).Str("method", method);
  std::visit(
      [&](const auto& value) {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          line.Null("arg");
        } else if constexpr (std::is_same_v<V, int>) {
          line.Int("arg", value);
        } else if constexpr (std::is_same_v<V, float>) {
          line.Num("arg", value);
        } else if constexpr (std::is_same_v<V, bool>) {
          line.Bool("arg", value);
        } else if constexpr (std::is_same_v<V, std::string>) {
          line.Str("arg", value);
        } else {
          // Only the object reference is left at this point. One whose target was destroyed is
          // traced as null, just like a call without an argument.
          if (GameObject* o = value.get()) {
            line.Str("arg", o->path());
          } else {
            line.Null("arg");
          }
        }
      },
      arg);
  line.Str("via", ToString(via));
}

}  // namespace

bool CallByName(Behaviour& target, std::string_view method, const MethodArg& arg, CallVia via) {
  const MethodEntry* entry = target.FindMethod(method);
  if (!entry) {
    Log("no method " + std::string(method) + " on " + target.gameObject().path() + " " + target.typeName() + " (" +
        ToString(via) + ")");
    return false;
  }
  Engine& engine = Engine::Current();
  // Tracing before the call puts this event ahead of those the method itself causes, and records
  // calls whose argument is then refused.
  if (Trace* trace = engine.trace()) TraceCall(*trace, target, method, arg, via);
  // Starts true because a method that throws never assigns it; a throw is then not also logged as
  // a bad argument.
  bool fitted = true;
  engine.Guard(target, method, [&] { fitted = entry->call(target, arg); });
  if (!fitted) {
    Log("method " + std::string(method) + " of " + target.gameObject().path() + " " + target.typeName() +
        " does not take that argument");
  }
  return true;
}

int SendMessage(GameObject& object, std::string_view method, const MethodArg& arg, CallVia via, bool requireReceiver) {
  int called = 0;
  if (!object.destroyed() && object.activeInHierarchy()) {
    // Indexes and rereads the size on each pass, because a called method may change the component
    // list and invalidate iterators. The active state is checked just once, before the loop.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
      Component* c = object.components()[i].get();
      auto* b = dynamic_cast<Behaviour*>(c);
      // Checking for the method here keeps CallByName from logging a line for each component that
      // lacks it.
      if (!b || !c->alive() || !b->FindMethod(method)) continue;
      CallByName(*b, method, arg, via);
      ++called;
    }
  }
  if (called == 0 && requireReceiver) {
    Log("message " + std::string(method) + " (" + ToString(via) + ") has no receiver on " + object.path());
  }
  return called;
}

}  // namespace engine
