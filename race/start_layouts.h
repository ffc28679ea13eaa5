#pragma once
// Where the race starts and ends: per layout and level group the nine computer riders' grid and
// the player's bike, per layout and level the finish gates' pose. Every pose stands on its
// track, facing the direction of travel.
#include <array>
#include <optional>

#include "platform/engine/math.h"

namespace race {

// The two start layouts; which environment uses which is the environment table's.
enum class Layout { D = 0, S = 1 };
inline constexpr int kLayoutCount = 2;
// The level groups share a track each (the level table says which level is in which).
enum class Group { A = 0, B = 1, C = 2 };

// The group of a level of the level table; none for any other number.
std::optional<Group> GroupForLevel(int level);

// A world position in metres and a yaw in degrees about +y (pitch and roll 0).
struct Pose {
  engine::Vector3 position;
  float yaw = 0;
  constexpr bool operator==(const Pose&) const = default;
};

// Riders 0, 1, 3, 5, 7 stand in one row with rider 0 in its middle; riders 2, 4, 6, 8 and the
// player's bike in the next row, 4.3 m further along the travel, the player in its middle in
// line with rider 0 (so the fixed layout D group B grid has it). Computer riders' heights are
// spawn heights, about 0.64 m above the road: they settle onto it when released.
struct StartGrid {
  std::array<Pose, 9> riders;
  Pose player;
};

// The start grid of a layout's group; static data. Throws std::out_of_range for a value outside
// the enumerations.
const StartGrid& GridFor(Layout layout, Group group);

// The pose of both finish gates ("Finish" and "Oppo") of a level of the level table in a layout;
// none for other levels. Throws std::out_of_range for a layout outside the enumeration.
std::optional<Pose> FinishFor(Layout layout, int level);

}  // namespace race
