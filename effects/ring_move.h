#pragma once
// A ring spinning about its local z: three turns per 120 s loop (9°/s on average, with the
// tween's default ease-out), restarting without end.
#include "platform/engine/component.h"

class RingMove : public engine::Behaviour {
 public:
  // Starts the endless spin.
  void Start() override;
};
