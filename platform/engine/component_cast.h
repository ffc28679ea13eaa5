#pragma once
// dynamic_cast for components, remembered. Whether a class of component is a T never changes,
// but dynamic_cast works it out on every call, walking the class tree and comparing type
// names; GetComponent and its kin ask it of every component they pass, every frame.
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

template <class T, class From>
T* ComponentCast(From* component) {
  if constexpr (!std::is_base_of_v<From, T>) {
    return dynamic_cast<T*>(component);  // a cross-cast: rare, not remembered
  } else {
    // One small table per thread and wanted type, keyed by the component's class.
    struct Answer {
      const std::type_info* type = nullptr;
      bool is = false;
    };
    static thread_local Answer answers[64];
    const std::type_info& type = typeid(*component);
    Answer& answer = answers[(reinterpret_cast<std::uintptr_t>(&type) >> 4) & 63];
    if (answer.type != &type) {
      answer.is = dynamic_cast<T*>(component) != nullptr;
      answer.type = &type;
    }
    // No class of ours inherits virtually, so the downcast of a T is a static_cast.
    return answer.is ? static_cast<T*>(component) : nullptr;
  }
}

}  // namespace engine
