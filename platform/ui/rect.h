#pragma once
// A rectangle by its lower-left corner and its size.
namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
