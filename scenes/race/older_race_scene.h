#pragma once
// The older race scenes that the older level map starts: "4_Gamplay" (its first series) and
// "4_GamplayRoad" (its second series, a Rage race). Each is the desert race scene whose level,
// taken from the series' level key, is won by its catch goal as well as at the finish: chasing
// the slowest computer riders, tagged "racer car" (ChaseCar levels 2 to 6, 8 and 10), or riding
// rounds of rings that let the catch bar run (checkDistance levels 1, 7 and 9).
#include "core/race_modes.h"

namespace scenes {

// Builds the older race scene of a series (Normal: "4_Gamplay", Rage: "4_GamplayRoad") into the
// active scene. Sets GameSettings::levelIndex from the series' key ("levelConditions" or
// "levelConditions1"), 1 when it holds no level of the level table.
void BuildOlderRaceScene(RaceModes series);

}  // namespace scenes
