#pragma once
// A walker: moves along the world's forward axis by speed every frame (a step per frame, not
// per second), speeding up by acceleration per second until speed reaches 1.
#include "platform/engine/component.h"

class Runner : public engine::Behaviour {
 public:
  float speed = 0.01f;       // units per frame
  float acceleration = 1.0f;  // units per frame, per second

  void Update() override;
};
