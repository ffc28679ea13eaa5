#pragma once
// An animated waiting panel that takes itself off the screen 2 s of real time after it first
// shows (also while the game is paused). The engine starts a component once, so a panel shown
// again later stays until other code hides it.
#include "platform/animator/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class LoadingAdPannel : public engine::Behaviour {
 public:
  // Set by the scene: the panel's animation, reset for the next showing.
  engine::Ref<engine::Animator> ani;

  // Runs fillLoadingBarWait.
  void Start() override;
  // Waits 2 real seconds, hides the panel's object and rewinds ani to its first frame.
  engine::Routine fillLoadingBarWait();
};
