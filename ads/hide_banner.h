#pragma once
// On a screen object: whenever it is enabled, the medium rectangle goes away (the banner is
// left as it is, whatever the name says).
#include "platform/engine/component.h"

class HideBanner : public engine::Behaviour {
 public:
  // Calls HideMREC on the ad manager; no manager, nothing.
  void OnEnable() override;
};
