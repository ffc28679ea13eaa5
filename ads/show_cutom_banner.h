#pragma once
// On a screen object: whenever it is enabled, the medium rectangle takes the banner's place.
#include "platform/engine/component.h"

class ShowCutomBanner : public engine::Behaviour {
 public:
  // Calls ShowMREC, then HideBanner, on the ad manager; no manager, nothing.
  void OnEnable() override;
};
