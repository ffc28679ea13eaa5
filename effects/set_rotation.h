#pragma once
// Levels the player's bike while it rides a road: on every tenth physics step that a collider
// tagged "roads" stays in this object's trigger volume, the bike's pitch and roll go to 0.
#include "platform/engine/component.h"

class SetRotation : public engine::Behaviour {
 public:
  int count = 0;  // physics steps of road contact since the last levelling

  // Clears count.
  void Start() override;
  // A "roads" collider inside: count grows; at 10, the race's myBike keeps only its heading
  // about the vertical axis and count starts again from 0 (also when there is no bike to level).
  void OnTriggerStay(engine::Collider& other) override;
};
