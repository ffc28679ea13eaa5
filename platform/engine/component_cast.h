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
    // One table per thread and wanted type, keyed by the component's class. Open addressing:
    // a class whose place is taken goes to the next free one, so that two classes asked about
    // in turn do not keep pushing each other out (a game has a few hundred classes at most).
    struct Answer {
      const std::type_info* type = nullptr;
      bool is = false;
    };
    constexpr std::size_t kSize = 128;
    constexpr std::size_t kProbes = 8;
    static thread_local Answer answers[kSize];
    const std::type_info& type = typeid(*component);
    const std::size_t home = (reinterpret_cast<std::uintptr_t>(&type) >> 4) & (kSize - 1);
    for (std::size_t k = 0; k < kProbes; ++k) {
      Answer& answer = answers[(home + k) & (kSize - 1)];
      if (answer.type == &type) return answer.is ? static_cast<T*>(component) : nullptr;
      if (answer.type) continue;
      answer.type = &type;
      answer.is = dynamic_cast<T*>(component) != nullptr;
      // No class of ours inherits virtually, so the downcast of a T is a static_cast.
      return answer.is ? static_cast<T*>(component) : nullptr;
    }
    return dynamic_cast<T*>(component);  // a crowded neighbourhood: asked every time
  }
}

}  // namespace engine
