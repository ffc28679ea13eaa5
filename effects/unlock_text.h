#pragma once
// An "unlocked" label that scales in flat (z stays 1) each time it is shown.
#include "platform/engine/component.h"

class UnlockText : public engine::Behaviour {
 public:
  // Scales the object to (0.7, 0.7, 1) over 0.3 s, starting 0.3 s after now.
  void OnEnable() override;
  // Deactivates this object (for callers by name; nothing here schedules it).
  void FalseThis();

  ENGINE_METHODS(UnlockText, engine::Behaviour, ENGINE_METHOD(FalseThis))
};
