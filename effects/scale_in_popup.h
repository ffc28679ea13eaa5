#pragma once
// What ShowCongrats and ScaleIt share: a pop-up that scales in from nothing each time it is
// shown and hides its object again after a fixed time.
#include "platform/engine/component.h"

class ScaleInPopup : public engine::Behaviour {
 public:
  // Scales the object to 1 over 0.3 s and schedules FalseThis for the showing time from now.
  void OnEnable() override;
  // Sets the object's scale to zero at once, so the next showing starts from nothing.
  void OnDisable() override;
  // Deactivates this object.
  void FalseThis();

  ENGINE_METHODS(ScaleInPopup, engine::Behaviour, ENGINE_METHOD(FalseThis))

 protected:
  // showSeconds: scaled seconds from each showing to the hiding.
  explicit ScaleInPopup(float showSeconds) : showSeconds_(showSeconds) {}

 private:
  float showSeconds_;
};
