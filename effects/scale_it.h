#pragma once
// A pop-up that scales in and hides itself 3 s after each showing.
#include "effects/scale_in_popup.h"

class ScaleIt final : public ScaleInPopup {
 public:
  ScaleIt() : ScaleInPopup(3.0f) {}
};
