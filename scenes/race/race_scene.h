#pragma once
// The race scenes: one builder, told the environment (which sets the race's layout, by the
// environment table, and look) and the mode (Rage scenes carry the
// markers the kick combat builds on).
#include <vector>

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
  RaceSceneSetup setup;
};

// The race scenes of the environment table by name (the scene table gives their build
// indices), Normal ones first.
const std::vector<RaceSceneEntry>& RaceScenes();

}  // namespace scenes
