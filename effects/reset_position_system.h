#pragma once
// A scene-authoring aid on the parent of the position checkpoints: Reset clears every
// checkpoint below it. It has no callbacks, so it does nothing while the game runs.
#include "platform/engine/component.h"

class ResetPositionSystem : public engine::Behaviour {
 public:
  int i = 0;  // the child being reset

  // Calls "resetVariables" on each child's components that have it (the checkpoints), in child
  // order, inactive children included. For scene tools; the game never calls it.
  void Reset();

  ENGINE_METHODS(ResetPositionSystem, engine::Behaviour, ENGINE_METHOD(Reset))
};
