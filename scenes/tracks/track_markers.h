#pragma once
// What a race scene places along its track besides the road: the computer riders' route, the
// position checkpoints, and per level the chained gates and the obstacles. All are derived
// from the track and the start and finish poses, so they follow any change to those.
#include <vector>

#include "platform/engine/math.h"
#include "race/start_layouts.h"
#include "scenes/tracks/track.h"
#include "scenes/tracks/track_catalog.h"

namespace tracks {

// A position checkpoint: its distance in metres along the track and its pose across the road.
struct Checkpoint {
  float distance = 0;
  Pose pose;
};

// Route points for the computer riders on the centreline, evenly spread 20 to 30 m apart round
// the whole loop in travel order from distance 0, each facing the travel. Returned by value.
std::vector<Pose> RoutePoints(const Track& track);

// Position checkpoints evenly spread about 150 m apart round the loop in travel order, the first
// 50 m past distance 0 so that none stands on the start grid. Returned by value.
std::vector<Checkpoint> PositionCheckpoints(const Track& track);

// The chained gates "P1" to "Pn" of a level (n from 2 to 6), in riding order from the grid to the
// level's finish, the last 40 m before it; each spans the road facing the travel. Empty for a
// level the level table lacks. Returned by value; costs two nearest-point searches.
std::vector<Pose> ChainedGates(Layout layout, int level);

// Spots for a level's obstacles at the road's edges, 1.5 m inside them, one halfway along each
// stretch between the grid and the last chained gate, alternating sides. Empty for a level
// the level table lacks. Returned by value.
std::vector<engine::Vector3> ObstacleSpots(Layout layout, int level);

}  // namespace tracks
