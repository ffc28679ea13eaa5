#pragma once
// A spectator: every 3 s, from 3 s after it starts, fires one of its animator's triggers
// "Right", "Jump" or "Left" at random.
#include <cstdint>

#include "platform/animator/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class RandomAIAnim : public engine::Behaviour {
 public:
  static constexpr float kEvery = 3.0f;  // seconds

  engine::Ref<engine::Animator> anim;  // on this object, taken when it starts
  std::int32_t i = 0;                  // the last draw: 0 "Right", 1 "Jump", 2 "Left"

  void Start() override;
  // Draws 0, 1 or 2 with equal chance and fires the matching trigger.
  void PlayAnim();

  ENGINE_METHODS(RandomAIAnim, engine::Behaviour, ENGINE_METHOD(PlayAnim))
};
