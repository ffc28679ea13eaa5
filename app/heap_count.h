#pragma once
// How many times the program has asked the heap for memory (operator new, every thread),
// for --profile's allocations per frame. Counting costs one relaxed atomic add per allocation.
#include <cstdint>

namespace app {

std::uint64_t HeapAllocations();

}  // namespace app
