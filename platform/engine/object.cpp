#include "platform/engine/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/destroyed_count.h"

namespace engine {

namespace object_table {
const Slot* slots = nullptr;
std::uint32_t size = 0;
}  // namespace object_table

namespace {

// Slot 0 stays empty so that a zero handle is null. Generations only grow, so a handle
// from an earlier engine (an earlier test) can never see a later object.
struct ObjectTable {
  std::vector<object_table::Slot> slots{object_table::Slot{}};
  std::vector<std::uint32_t> free;

  ObjectTable() { Publish(); }
  // Resolve reads the storage through object_table's names: renamed after every growth.
  void Publish() {
    object_table::slots = slots.data();
    object_table::size = static_cast<std::uint32_t>(slots.size());
  }
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& table = Table();
  std::uint32_t index;
  if (!table.free.empty()) {
    index = table.free.back();
    table.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.push_back(object_table::Slot{});
    table.Publish();
  }
  table.slots[index].object = this;
  handle_ = {index, table.slots[index].generation};
}

Object::~Object() {
  RetireHandle();
  // The slot becomes reusable only here, even if the handle was retired earlier, so no two
  // existing objects share one.
  Table().free.push_back(handle_.index);
}

namespace {
std::uint64_t g_destroyed = 0;
}  // namespace

std::uint64_t DestroyedCount() { return g_destroyed; }

void Object::RetireHandle() {
  object_table::Slot& slot = Table().slots[handle_.index];
  if (slot.generation == handle_.generation) {
    ++slot.generation;
    slot.object = nullptr;
    ++g_destroyed;
  }
}

void ThrowNullReference(const char* type_name) {
  int status = 0;
  // __cxa_demangle returns malloc'd memory, so free must release it; if it fails, the raw type
  // name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type_name, nullptr, nullptr, &status),
                                                    std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type_name;
  throw NullReferenceError("null reference: the " + name + " this refers to is missing or destroyed");
}

}  // namespace engine
