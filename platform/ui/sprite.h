#pragma once
// A picture from the sprite collection drawn in its object's local XY plane, centred on the origin.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Sprite : public Behaviour {
 public:
  // Read by the renderer every frame.
  std::string spriteName;  // the picture's name in the collection; empty draws a plain quad
  Color color = Color::white();  // tint and opacity
  Vector2 size{1, 1};            // local units
  bool flipX = false;
  bool flipY = false;
};

}  // namespace engine
