#pragma once
// Tumbles a prop once: a turn to z -180° and one to x -1080°, asked for together, 5 s each.
#include "platform/engine/component.h"

class LoopRotate : public engine::Behaviour {
 public:
  // Issues both rotations at once; how they combine is the tween facility's rule.
  void Start() override;
};
