/*
 * Advances the inherited catch bar each frame while hitAllPoints holds; clearing that only stops
 * the filling.
 */
#include "race/check_distance.h"

#include "platform/engine/time.h"
#include "race/level_table.h"

using namespace engine;

int checkDistance::Needed(int level) { return race::CatchesNeeded(level, race::CatchKind::Rings); }

void checkDistance::Update() {
  if (hitAllPoints) Fill(Time::deltaTime());
}
