#pragma once
// A count for caches of references (see Object::alive).
#include <cstdint>

namespace engine {

// Grows each time an object or component is destroyed: a list that left out the destroyed
// ones can tell whether it may be stale.
std::uint64_t DestroyedCount();

}  // namespace engine
