#pragma once
// The six race tracks. Layout D serves the desert scenes, layout S the snow and city scenes;
// within a layout each level group rides its own track, and the tracks of a layout never meet.
#include <optional>

#include "scenes/tracks/track.h"

namespace tracks {

enum class Layout { D = 0, S = 1 };
enum class Group { A = 0, B = 1, C = 2 };

// The group that rides level: A for 1, 4, 8; B for 2, 5, 7, 10; C for 3, 6, 9; none otherwise.
std::optional<Group> GroupForLevel(int level);

// The track of a layout's group ("track1", "track2", "track3" for A, B, C). Its distance 0 is the
// player's place on the start grid. Built on first use, lives until the program ends; throws
// std::out_of_range for a value outside the enumerations.
const Track& TrackFor(Layout layout, Group group);

}  // namespace tracks
