#pragma once
// On the race screen: shows the pair of kick buttons of the bike chosen in the bike shop.
#include <array>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class KickController : public engine::Behaviour {
 public:
  // The kick buttons in pairs per bike: 0 and 1 for bike 1, 2 and 3 for bike 2, 4 and 5 for bike 3.
  std::array<engine::Ref<engine::GameObject>, 6> controls;

  // Activates the pair of the bike saved under "currentBike"; any other value activates nothing.
  // Nothing is deactivated.
  void OnEnable() override;
};
