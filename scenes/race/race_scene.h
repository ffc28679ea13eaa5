#pragma once
// The six race scenes: one builder, told the environment (which sets the race's layout and
// look: desert rides layout D, snow and city layout S) and the mode (Rage scenes carry the
// markers the kick combat builds on).
#include <array>

#include "core/enviornments.h"
#include "core/race_modes.h"

namespace scenes {

struct RaceSceneSetup {
  Enviornments environment = Enviornments::Desert;
  RaceModes mode = RaceModes::Normal;
};

// Builds a race scene into the active scene. It reads GameSettings::levelIndex only to open on
// the level's grid and finish (the race controller sets the level up itself). Throws
// std::out_of_range for an environment outside the enumeration.
void BuildRaceScene(const RaceSceneSetup& setup);

struct RaceSceneEntry {
  const char* name;
  int buildIndex;
  RaceSceneSetup setup;
};

// The race scenes by name and build index (10 to 15), Normal ones first.
const std::array<RaceSceneEntry, 6>& RaceScenes();

}  // namespace scenes
