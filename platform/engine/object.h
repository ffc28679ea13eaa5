#pragma once
// Objects and the references that know when their target is gone.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

// A slot in the object table plus the generation it was issued at. Index 0 is null.
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
};

// Thrown when a null or stale Ref is dereferenced: a clear error in place of a crash.
class NullReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Base of GameObject and Component: owns a handle in the process-wide object table.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  // False from the moment the object is destroyed (its memory may live until the end of the frame).
  bool alive() const;

 protected:
  friend class Engine;
  // Every Ref to this object reads null from now on. Idempotent.
  void RetireHandle();

 private:
  Handle handle_;
};

// The process-wide object table, which object.cpp keeps. Its storage is named here so that
// Resolve, which every Ref read goes through, is inlined.
namespace object_table {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
extern const Slot* slots;
extern std::uint32_t size;
}  // namespace object_table

// The live object behind a handle, or null once it was destroyed.
inline Object* Resolve(Handle handle) {
  if (handle.index == 0 || handle.index >= object_table::size) return nullptr;
  const object_table::Slot& slot = object_table::slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

inline bool Object::alive() const { return Resolve(handle_) == this; }

[[noreturn]] void ThrowNullReference(const char* type_name);

// A weak reference to an object or component: reads as null once the target is destroyed.
// Dereferencing a null Ref throws NullReferenceError.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
  Ref(T& target) : handle_(static_cast<const Object&>(target).handle()) {}
  template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target, or null once it was destroyed. Valid for the current frame only: keep the Ref.
  T* get() const {
    Object* object = Resolve(handle_);
    return object ? static_cast<T*>(object) : nullptr;
  }
  T* operator->() const { return &deref(); }
  T& operator*() const { return deref(); }
  explicit operator bool() const { return get() != nullptr; }

  // The target if it is of type U (a checked downcast), else null.
  template <class U>
  U* as() const {
    return dynamic_cast<U*>(get());
  }

  Handle handle() const { return handle_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T& deref() const {
    T* target = get();
    if (!target) ThrowNullReference(typeid(T).name());
    return *target;
  }
  Handle handle_;
};

}  // namespace engine
