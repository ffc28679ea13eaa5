#pragma once
// A burst of fire: its object shows for 2 s and hides for 3 s, for ever. The delayed calls fire
// while the object is hidden, which is what brings it back.
#include "platform/engine/component.h"

class FireOnOff : public engine::Behaviour {
 public:
  // Starts the cycle with FireOn.
  void Start() override;
  // Activates this object; FireOff follows 2 s (scaled) later.
  void FireOn();
  // Deactivates this object; FireOn follows 3 s (scaled) later.
  void FireOff();

  ENGINE_METHODS(FireOnOff, engine::Behaviour, ENGINE_METHOD(FireOn), ENGINE_METHOD(FireOff))
};
