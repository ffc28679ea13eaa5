#pragma once
// A light shining along its object's forward axis, like the sun, while enabled on an active object.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

enum class LightType { Directional };

class Light final : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;  // multiplies the colour; 0 is off
};

}  // namespace engine
