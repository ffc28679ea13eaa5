#pragma once
// On the player's bike: remembers the last route point ("AIPoint") ridden through and, every
// frame, shows the wrong-way warning while the bike faces more than 90 degrees away from it.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class checkDirection : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> lastCheckPoint;  // the last route point passed
  int angle = 0;                                   // degrees between its forward and the bike's
  engine::Ref<engine::GameObject> wrongWayText;    // the warning

  void OnTriggerEnter(engine::Collider& other) override;
  void Update() override;
};
