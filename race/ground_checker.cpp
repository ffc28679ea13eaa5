/*
 * Turns the player's first entry into the zone into a lost race, unless the race is already won,
 * lost or paused.
 */
#include "race/ground_checker.h"

#include "core/game_manager.h"
#include "platform/physics/collider.h"
#include "race/play.h"

using namespace engine;

void GroundChecker::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player") || once) return;
  GameManager& manager = GameManager::Instance();
  if (manager.level_completed || manager.pause || manager.game_over) return;
  once = true;
  manager.game_over = true;
  if (play* race = play::playScript.get()) race->GameOver();
}
