#pragma once
// A chained gate of the level ("ForFinish"/"P1", "P2", ... under the level's object): when the
// player rides through it, it opens the next gate, or after the last one the player's finish
// gate, and closes itself.
#include "platform/engine/component.h"

class OnFinishPoint : public engine::Behaviour {
 public:
  int i = 0;  // the number of the next gate

  void OnTriggerEnter(engine::Collider& other) override;
};
