#pragma once
// The argument table of a tween: key, value pairs with keys matched in any letter case.
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace engine {

// Whether a and b hold the same ASCII text, letter case aside.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

class TweenArgs {
 public:
  using Value = std::variant<float, bool, std::string, Ref<GameObject>>;

  // A table from key, value pairs: numbers are kept as float, text as string, objects
  // (pointer or reference) as Ref. A later key of the same name wins.
  template <class... Args>
  static TweenArgs Hash(Args&&... keyValuePairs);

  // Stores value (converted as in Hash) under key, replacing any spelling of it; returns *this.
  template <class V>
  TweenArgs& Set(std::string_view key, V&& value);

  // Whether key was given, whatever its type.
  bool Has(std::string_view key) const;
  // The value under key as T (float, bool, std::string or Ref<GameObject>), a copy; empty
  // when the key is missing, or when it holds another type (then one line is logged).
  template <class T>
  std::optional<T> Get(std::string_view key) const;
  // As above, with fallback in place of empty.
  template <class T>
  T Get(std::string_view key, T fallback) const {
    return Get<T>(key).value_or(std::move(fallback));
  }

 private:
  struct Entry {
    std::string key;
    Value value;
  };

  template <class V>
  static Value ToValue(V&& value);
  template <class K>
  static std::string_view KeyOf(const K& key);
  template <class T>
  static constexpr const char* TypeName();
  void SetPairs() {}
  template <class K, class V, class... Rest>
  void SetPairs(K&& key, V&& value, Rest&&... rest);
  void Put(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;
  static void LogWrongType(std::string_view key, const char* wanted);

  std::vector<Entry> entries_;
};

// --- templates -------------------------------------------------------------------------

template <class... Args>
TweenArgs TweenArgs::Hash(Args&&... keyValuePairs) {
  static_assert(sizeof...(Args) % 2 == 0, "Hash takes key, value pairs");
  TweenArgs args;
  args.SetPairs(std::forward<Args>(keyValuePairs)...);
  return args;
}

template <class K, class V, class... Rest>
void TweenArgs::SetPairs(K&& key, V&& value, Rest&&... rest) {
  Put(KeyOf(key), ToValue(std::forward<V>(value)));
  SetPairs(std::forward<Rest>(rest)...);
}

template <class V>
TweenArgs& TweenArgs::Set(std::string_view key, V&& value) {
  Put(key, ToValue(std::forward<V>(value)));
  return *this;
}

template <class K>
std::string_view TweenArgs::KeyOf(const K& key) {
  if constexpr (std::is_convertible_v<const K&, const char*>) {
    const char* text = key;
    return text ? std::string_view(text) : std::string_view();
  } else {
    static_assert(std::is_convertible_v<const K&, std::string_view>, "a tween argument key is text");
    return std::string_view(key);
  }
}

template <class V>
TweenArgs::Value TweenArgs::ToValue(V&& value) {
  using D = std::remove_cvref_t<V>;
  if constexpr (std::is_same_v<D, Value>) {
    return std::forward<V>(value);
  } else if constexpr (std::is_same_v<D, bool>) {
    return value;
  } else if constexpr (std::is_floating_point_v<D>) {
    // Out of float's range the conversion would be undefined: saturate instead.
    using Limits = std::numeric_limits<float>;
    if (value > static_cast<D>(Limits::max())) return Limits::infinity();
    if (value < -static_cast<D>(Limits::max())) return -Limits::infinity();
    return static_cast<float>(value);
  } else if constexpr (std::is_arithmetic_v<D>) {
    return static_cast<float>(value);
  } else if constexpr (std::is_null_pointer_v<D>) {
    return Ref<GameObject>();
  } else if constexpr (std::is_convertible_v<V, const char*>) {
    const char* text = value;
    return std::string(text ? text : "");
  } else if constexpr (std::is_convertible_v<V, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_convertible_v<V, Ref<GameObject>>) {
    return Ref<GameObject>(value);
  } else {
    static_assert(sizeof(D) == 0, "a tween argument is a number, bool, text or game object");
  }
}

template <class T>
constexpr const char* TweenArgs::TypeName() {
  if constexpr (std::is_same_v<T, float>) return "a number";
  if constexpr (std::is_same_v<T, bool>) return "true or false";
  if constexpr (std::is_same_v<T, std::string>) return "text";
  if constexpr (std::is_same_v<T, Ref<GameObject>>) return "a game object";
}

template <class T>
std::optional<T> TweenArgs::Get(std::string_view key) const {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                    std::is_same_v<T, Ref<GameObject>>,
                "tween arguments are read as float, bool, std::string or Ref<GameObject>");
  const Value* value = Find(key);
  if (!value) return std::nullopt;
  if (const T* typed = std::get_if<T>(value)) return *typed;
  LogWrongType(key, TypeName<T>());
  return std::nullopt;
}

}  // namespace engine
