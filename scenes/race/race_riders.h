#pragma once
// The bikes of a race: the nine computer riders ("AIBike0".."AIBike8", each a bike with its rider,
// a Rigidbody, a CarController, a VehicleAI and its frame's collider tagged "enemy") and the
// player's five garage bikes ("PlayerBike1".."PlayerBike5", inactive until the race picks one;
// each with a Rigidbody, a BikePhysics seated on "Seat", its frame's collider tagged "Player", and
// the children the race uses: "RotateCam", "Particles" and "All Audio Sources").
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "race/start_layouts.h"
#include "scenes/race/race_look.h"

namespace scenes {

struct RiderOptions {
  race::StartGrid grid;  // where they stand when the scene opens
  bool kicks = false;    // Rage: each rider carries a "KickReciever" marker for its kick volumes
};

// The nine computer riders, in grid order. They live until the scene unloads.
std::vector<engine::Ref<engine::GameObject>> BuildComputerRiders(const RiderOptions& options, const RaceLook& look);

struct PlayerBikes {
  std::vector<engine::Ref<engine::GameObject>> bikes;    // the garage's five, in garage order
  std::vector<engine::Ref<engine::GameObject>> pelvises;  // each bike's rider pelvis
};

// The player's bike candidates, all at the grid's player place. They live until the scene unloads.
PlayerBikes BuildPlayerBikes(const RiderOptions& options, const RaceLook& look);

}  // namespace scenes
