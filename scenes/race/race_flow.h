#pragma once
// What decides a race, added to a built race scene: the lap, finish and crash judge on every
// bike, the wrong-way check on the player's bikes, the chained gates that open the finish (rings
// on level kRingLevel), position checkpoints along each track, and a fall zone under each track.
// Every object lives until its scene unloads.
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "race/play.h"
#include "scenes/tracks/track_catalog.h"

namespace scenes {

// The level whose chained gates are a ring chain in every race scene.
inline constexpr int kRingLevel = 2;

// Everything below for a race whose fields (bikes, riders, tracks, levels, environment) are set;
// hud is the HUD camera object, which gets the wrong-way warning. A second call in the same
// scene does nothing.
void AddRaceFlow(play& race, engine::GameObject& hud);

// CollisionScript on the player's bikes and the computer riders; checkDirection on the player's
// bikes, showing the warning "WrongWay" it adds under hud's controls layer "BikeUI" (or hud itself
// when it has none; on the HUD layer, hidden).
void AddBikeJudges(play& race, engine::GameObject& hud);

// OnFinishPoint on each chained gate "P1".."Pn" under the level object's "ForFinish".
void ChainGates(engine::GameObject& level);

// Turns the level object's chained gates into its ring chain: gate k becomes its child
// "Ring (k)" with rings_collect (in place of any OnFinishPoint), a hoop in place of the arch,
// tagged "point"; the last is tagged
// "pointEnd" (it opens the finish) when lastOpensFinish. Only "Ring (1)" starts active. Returns
// the rings in riding order (empty when the level has no chain).
std::vector<engine::Ref<engine::GameObject>> MakeRingChain(engine::GameObject& level, bool lastOpensFinish);

// handlePosition checkpoints about every 150 m round the track of a layout's group, under the
// track object's new child "Checkpoints".
void AddCheckpoints(engine::GameObject& track, tracks::Layout layout, tracks::Group group);

// A GroundChecker volume under the whole ground of the track, well below its lowest road, as the
// track object's child "FallZone": a bike that leaves the road and the ground ends in it.
void AddFallZone(engine::GameObject& track, tracks::Layout layout, tracks::Group group, Enviornments environment);

}  // namespace scenes
