#pragma once
// What each level adds to its track, and the finish: per level of the level table "Level1".."LevelN" (inactive; the
// race shows the level's) holding "ForFinish" with the chained gates "P1".."Pn" (trigger volumes,
// only "P1" active), "Camera" (a view of the first gate, inactive) and "Obstacles" (barrels at the
// road's edge, tagged "gameover"); the finish gates "FinishPoint" (tag "Finish", a trigger volume,
// with the map icon "Icon") and "FinishOppo" (tag "Oppo", a trigger volume); and the painted
// finish line with its arch where the scene's level ends.
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "scenes/race/race_look.h"
#include "scenes/tracks/track_catalog.h"

namespace scenes {

struct LevelObjects {
  std::vector<engine::Ref<engine::GameObject>> hurdles;  // entry level - 1
  engine::Ref<engine::GameObject> finishPoint, finishOppo;
};

// Builds every level's objects for a layout, the gates at the pose of `level`'s finish (the
// race moves them to its own level's pose; a level the level table lacks leaves them at the origin).
// The objects live until the scene unloads.
LevelObjects BuildLevels(tracks::Layout layout, int level, const RaceLook& look);

}  // namespace scenes
