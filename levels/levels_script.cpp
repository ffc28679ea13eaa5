/*
 * Brings the tiles in with two chained tweens each and opens levels according to the saved
 * progress. Start launches every first move; its completion calls the matching position method by
 * name, which passes the tile number to Settle for the second move. Both moves take their values
 * from the same row of kMoves.
 */
#include "levels/levels_script.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/saved_keys.h"
#include "core/scene_names.h"
#include "core/statics.h"
#include "levels/levels_script_common.h"
#include "levels/screen_objects.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/store/player_prefs.h"
#include "platform/tween/tween_args.h"

std::int32_t LevelsScript::Level = 1;
std::int32_t LevelsScript::levelConditions = 1;

namespace {
// The initialiser is there for its side effect, registering the reset during static
// initialisation; the value itself is never read.
[[maybe_unused]] const bool kReset = statics::RegisterReset([] { LevelsScript::Level = LevelsScript::levelConditions = 1; });
}  // namespace

using namespace engine;

namespace {

// Two rows of four: the outer tiles slide in sideways and settle vertically, the inner ones
// swap rows on their way in.
struct TileMove {
  char axis;     // of the first move, world space
  float to;
  float settleY;  // of the second move
};
// Row n - 1 belongs to tile n. Tile 1 slides to x -2.84, then settles at y 0.44; tile 2 first
// drops to y -1.1, then rises to 0.445.
constexpr std::array<TileMove, LevelsScript::kTiles> kMoves = {{
    {'x', -2.84f, 0.44f},
    {'y', -1.1f, 0.445f},
    {'y', -1.1f, 0.445f},
    {'x', 2.9f, 0.44f},
    {'x', -2.84f, -1.16f},
    {'y', 0.445f, -1.15f},
    {'y', 0.445f, -1.15f},
    {'x', 2.9f, -1.16f},
}};

std::string Tile(int n) { return "L" + std::to_string(n); }

}  // namespace

void LevelsScript::Start() {
  btnPress = false;
  Level = 1;
  for (int n = 1; n <= kTiles; ++n) {
    const TileMove& move = kMoves[static_cast<std::size_t>(n - 1)];
    // The callback name is built from n, "position3" for tile 3, so those methods must keep their
    // names and their ENGINE_METHODS entries. The target is this object because the methods live
    // here, not on the tiles.
    level_maps::MoveNamed(Tile(n), TweenArgs::Hash(std::string(1, move.axis), move.to, "time", 1.0f, "easetype", "easeOutBack",
                                                   "oncomplete", "position" + std::to_string(n), "oncompletetarget",
                                                   &gameObject()));
  }

  const int level = level_maps::RepairKey(keys::kLevel);
  LogDebug(std::to_string(level));
  // Only the screen's own locks: a larger saved value opens every tile and no more.
  for (int i = 1; i <= std::min(level, kTiles); ++i) {
    // A saved 3 hides l1 to l3, and 12 stops at l8; a lock that is not found is skipped.
    if (GameObject* lock = GameObject::Find("l" + std::to_string(i))) lock->SetActive(false);
  }
}

void LevelsScript::Update() {
  if (Input::GetKey(KeyCode::Escape)) SceneManager::LoadScene(scene_names::kMenu);
}

void LevelsScript::btnLevel(int num) {
  // With 3 saved, a tap on 3 goes through and a tap on 4 is ignored.
  if (btnPress || PlayerPrefs::GetInt(keys::kLevel) < num) return;
  PlayerPrefs::SetInt(keys::kLevelConditions, num);
  screen_objects::SetActive(loadingMenu, true);
  SceneManager::LoadScene(scene_names::kPlayScreen);
}

void LevelsScript::Settle(int n) {
  level_maps::MoveNamed(Tile(n), TweenArgs::Hash("y", kMoves[static_cast<std::size_t>(n - 1)].settleY, "time", 0.5f,
                                                 "easetype", "easeOutBack"));
}

// One method per tile, since the completion call passes only a name and no tile number.
void LevelsScript::position1() { Settle(1); }
void LevelsScript::position2() { Settle(2); }
void LevelsScript::position3() { Settle(3); }
void LevelsScript::position4() { Settle(4); }
void LevelsScript::position5() { Settle(5); }
void LevelsScript::position6() { Settle(6); }
void LevelsScript::position7() { Settle(7); }
void LevelsScript::position8() { Settle(8); }
