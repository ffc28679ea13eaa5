#pragma once
// A fall zone: the race is lost when the player's bike falls into its volume.
#include "platform/engine/component.h"

class GroundChecker : public engine::Behaviour {
 public:
  bool once = false;

  void OnTriggerEnter(engine::Collider& other) override;
};
