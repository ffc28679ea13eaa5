#pragma once
// Where a fallen rider's bike is stood up again: on the road. A fall can leave the bike lying
// against, on top of or beyond the low walls along the road's edges; stood up there, it would
// be pushed out on the far side and could never ride back.
namespace engine {
class BikePhysics;
}

namespace race {

// When the bike does not stand over the road (rays down through its middle and kBikeHalfWidth to
// either side of it, across its heading, must each first meet a collider tagged "roads"), moves
// it the least way toward the race's route (play::RidersRoute) that does, onto the road on its
// wheels, and takes its motion away. Returns whether it moved the bike; nothing without a race,
// a route, or road on the way to it.
bool StandOnRoad(engine::BikePhysics& bike);

// Metres either side of a bike's middle that must be road for it to stand there.
inline constexpr float kBikeHalfWidth = 0.6f;

}  // namespace race
