#pragma once
// The start sequence: cuts between the three start cameras (its children) while the countdown
// pictures under "321" step on, flashes the screen at each cut, and asks the race controller to
// release the riders. Without it the race never starts.
#include "platform/engine/component.h"

class StartCam : public engine::Behaviour {
 public:
  int i = 0;  // the start camera shown now

  void Start() override;
  void ChangeCam();
  void FalseThis();

  ENGINE_METHODS(StartCam, engine::Behaviour, ENGINE_METHOD(ChangeCam), ENGINE_METHOD(FalseThis))
};
