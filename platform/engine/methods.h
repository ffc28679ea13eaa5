#pragma once
// Methods reachable by name: each component class lists them in one table next to the
// class, from member pointers, so a misspelt method fails to compile there.
//
//   class StartCam : public engine::Behaviour {
//    public:
//     void ChangeCam();
//     void FalseThis();
//     ENGINE_METHODS(StartCam, engine::Behaviour, ENGINE_METHOD(ChangeCam), ENGINE_METHOD(FalseThis))
//   };
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/engine/object.h"

namespace engine {

class Behaviour;
class GameObject;

// The one optional argument of a call by name.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

// Who reached a method by name; the trace records it.
enum class CallVia { Invoke, Message, Tween, Animation, UI };
const char* ToString(CallVia via);

struct MethodEntry {
  std::string_view name;
  // Calls the method on self; false (nothing called) when arg does not fit its parameter.
  bool (*call)(Behaviour& self, const MethodArg& arg);
};

namespace detail {

// Reads arg as the parameter type P (ints and floats convert); false when it cannot.
template <class P>
struct ArgAs;

template <>
struct ArgAs<int> {
  static bool From(const MethodArg& a, int& out) {
    if (auto* i = std::get_if<int>(&a)) return out = *i, true;
    if (auto* f = std::get_if<float>(&a)) {
      // Beyond an int's range (or NaN) the cast is undefined: refuse the argument instead.
      if (!(*f >= -2147483648.0f && *f < 2147483648.0f)) return false;
      return out = static_cast<int>(*f), true;
    }
    if (auto* b = std::get_if<bool>(&a)) return out = *b ? 1 : 0, true;
    return false;
  }
};
template <>
struct ArgAs<float> {
  static bool From(const MethodArg& a, float& out) {
    if (auto* f = std::get_if<float>(&a)) return out = *f, true;
    if (auto* i = std::get_if<int>(&a)) return out = static_cast<float>(*i), true;
    return false;
  }
};
template <>
struct ArgAs<bool> {
  static bool From(const MethodArg& a, bool& out) {
    if (auto* b = std::get_if<bool>(&a)) return out = *b, true;
    if (auto* i = std::get_if<int>(&a)) return out = *i != 0, true;
    return false;
  }
};
template <>
struct ArgAs<std::string> {
  static bool From(const MethodArg& a, std::string& out) {
    if (auto* s = std::get_if<std::string>(&a)) return out = *s, true;
    return false;
  }
};
template <>
struct ArgAs<Ref<GameObject>> {
  static bool From(const MethodArg& a, Ref<GameObject>& out) {
    if (auto* r = std::get_if<Ref<GameObject>>(&a)) return out = *r, true;
    return false;
  }
};

template <class P>
using ArgType = std::conditional_t<std::is_same_v<std::remove_cvref_t<P>, GameObject*>, Ref<GameObject>,
                                   std::remove_cvref_t<P>>;

template <class P, class V>
decltype(auto) Pass(V& value) {
  if constexpr (std::is_same_v<std::remove_cvref_t<P>, GameObject*>) {
    return value.get();
  } else {
    return (value);
  }
}

template <auto Fn>
struct MethodTraits;

template <class C, void (C::*Fn)()>
struct MethodTraits<Fn> {
  static bool Call(Behaviour& self, const MethodArg&) {
    (static_cast<C&>(self).*Fn)();
    return true;
  }
};

template <class C, class P, void (C::*Fn)(P)>
struct MethodTraits<Fn> {
  using Arg = ArgType<P>;
  static_assert(std::is_same_v<Arg, int> || std::is_same_v<Arg, float> || std::is_same_v<Arg, bool> ||
                    std::is_same_v<Arg, std::string> || std::is_same_v<Arg, Ref<GameObject>>,
                "a method reached by name takes no argument or one int, float, bool, string or object");
  static bool Call(Behaviour& self, const MethodArg& arg) {
    Arg value{};
    if (!ArgAs<Arg>::From(arg, value)) return false;
    (static_cast<C&>(self).*Fn)(Pass<P>(value));
    return true;
  }
};

}  // namespace detail

template <auto Fn>
constexpr MethodEntry MakeMethod(std::string_view name) {
  return MethodEntry{name, &detail::MethodTraits<Fn>::Call};
}

// Calls method on target by name, inside the callback guard, and traces it. A name that finds
// no method logs one line. Returns whether a method was called.
bool CallByName(Behaviour& target, std::string_view method, const MethodArg& arg, CallVia via);

// Calls method on every behaviour of object that has it (inactive objects receive nothing).
// With requireReceiver, a message nobody takes logs one line. Returns the number called.
int SendMessage(GameObject& object, std::string_view method, const MethodArg& arg = {}, CallVia via = CallVia::Message,
                bool requireReceiver = true);

}  // namespace engine

#define ENGINE_METHOD(name) ::engine::MakeMethod<&Self::name>(#name)

#define ENGINE_METHODS(Class, Base, ...)                                                   \
 public:                                                                                   \
  const ::engine::MethodEntry* FindMethod(std::string_view method_name) const override {  \
    using Self = Class;                                                                    \
    static constexpr ::engine::MethodEntry kMethods[] = {__VA_ARGS__};                    \
    for (const auto& entry : kMethods)                                                     \
      if (entry.name == method_name) return &entry;                                        \
    return Base::FindMethod(method_name);                                                  \
  }
