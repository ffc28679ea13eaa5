#pragma once
// Spins a wheel of the display vehicle "Model_Sedan" with that vehicle's speed.
#include "platform/engine/component.h"

class TyreRotate : public engine::Behaviour {
 public:
  // Turns this object about its own x axis by speed (km/h) x 30 x frame time degrees: about +x
  // while the vehicle package's auto-reverse setting is on, -x while it is off. Nothing while
  // there is no active "Model_Sedan" with a car controller.
  void Update() override;
};
