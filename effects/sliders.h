#pragma once
// Lets a slider set the focus of the main camera's depth-of-field effect.
#include "platform/bikekit/depth_of_field.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

class Sliders : public engine::Behaviour {
 public:
  // The main camera's depth-of-field effect; null until started, or when there is none.
  engine::Ref<engine::DepthOfField> fmDof;

  // Keeps the depth-of-field effect of the active object tagged "MainCamera" (null without one).
  void Start() override;
  // UI binding, with the slider's object as argument: copies its Slider's value into the
  // effect's focus. Nothing when the slider, its Slider or the effect is missing.
  void Focus(engine::GameObject* slider);

  ENGINE_METHODS(Sliders, engine::Behaviour, ENGINE_METHOD(Focus))
};
