#pragma once
// Puts its object on a layer when it starts.
#include "platform/engine/component.h"

class AssignLayer : public engine::Behaviour {
 public:
  int layer = 0;  // 0 to 31; set by the scene

  // Moves this object (not its children) to `layer`; a layer outside 0 to 31 is logged and ignored.
  void Start() override;
};
