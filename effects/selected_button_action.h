#pragma once
// Shows the highlight outline of a selected button.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

class SelectedButtonAction : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> outlineObject;

  // Activates outlineObject; nothing when it is unset or gone.
  void ShowSelectedOutline();

  ENGINE_METHODS(SelectedButtonAction, engine::Behaviour, ENGINE_METHOD(ShowSelectedOutline))
};
