#pragma once
// Scene dressing: dims a button's face while the button is not interactable, so a player sees
// which buttons answer.
#include "platform/engine/component.h"

class InteractableTint : public engine::Behaviour {
 public:
  float dimmedAlpha = 0.4f;

  // Follows the engine::Button on this object into the alpha of its Sprite, every frame.
  void Update() override;
};
