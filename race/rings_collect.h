#pragma once
// A ring of a level's ring chain. A "point" ring opens the next ring of the chain (the child
// "Ring (k)" of the object "Level<n>", n the level being played) and closes itself; the
// "pointEnd" ring opens the player's finish gate.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class rings_collect : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> tmpx;  // the next ring found

  void OnTriggerEnter(engine::Collider& other) override;
};
