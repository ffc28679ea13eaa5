#pragma once
// A stable sort that takes no memory: std::stable_sort asks the heap for a buffer on every
// call, which lists sorted every frame (cameras, registries) must not do. Insertion sort, so
// for the short or nearly sorted lists it is meant for.
#include <utility>

namespace engine {

template <class It, class Less>
void StableSortInPlace(It first, It last, Less less) {
  if (first == last) return;
  for (It i = first + 1; i != last; ++i) {
    auto value = std::move(*i);
    It j = i;
    for (; j != first && less(value, *(j - 1)); --j) *j = std::move(*(j - 1));
    *j = std::move(value);
  }
}

}  // namespace engine
