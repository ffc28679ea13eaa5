#pragma once
// An on-screen button's pressed state; the UI layer sets it from pointer events.
#include "platform/engine/component.h"

namespace engine {

class TouchButton final : public Behaviour {
 public:
  bool pressed = false;
  // A hidden or disabled button is not held.
  void OnDisable() override { pressed = false; }
};

}  // namespace engine
