#pragma once
// A label that scales in to 0.7 each time it is shown, from nothing.
#include "platform/engine/component.h"

class UIText : public engine::Behaviour {
 public:
  // Scales the object to 0.7 over 0.2 s, starting 0.3 s after now.
  void OnEnable() override;
  // Sets the object's scale to zero at once, so the next showing starts from nothing.
  void OnDisable() override;
};
