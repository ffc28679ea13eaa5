#pragma once
// The "congratulations" pop-up: scales in and hides itself 1.5 s after each showing.
#include "effects/scale_in_popup.h"

class ShowCongrats final : public ScaleInPopup {
 public:
  ShowCongrats() : ScaleInPopup(1.5f) {}
};
