#pragma once
// The six race tracks. Layout D serves the desert scenes, layout S the snow and city scenes;
// within a layout each level group rides its own track, and the tracks of a layout never meet.
#include <optional>

#include "race/start_layouts.h"
#include "scenes/tracks/track.h"

namespace tracks {

using race::FinishFor;
using race::GridFor;
using race::Group;
using race::GroupForLevel;
using race::Layout;
using race::Pose;
using race::StartGrid;

// The track of a layout's group ("track1", "track2", "track3" for A, B, C). Its distance 0 is the
// player's place on the start grid. Built on first use, lives until the program ends; throws
// std::out_of_range for a value outside the enumerations.
const Track& TrackFor(Layout layout, Group group);

}  // namespace tracks
