/*
 * A gate entered by the player raises the shared rings_collected, and that value plus one names
 * the gate to open next.
 */
#include "race/on_finish_point.h"

#include <string>

#include "core/game_manager.h"
#include "platform/physics/collider.h"
#include "race/play.h"
#include "race/race_objects.h"

using namespace engine;

void OnFinishPoint::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  GameManager& manager = GameManager::Instance();
  ++manager.rings_collected;
  i = manager.rings_collected + 1;
  if (play* race = play::playScript.get()) {
    GameObject* hurdles = race->level >= 1 && race->level <= static_cast<int>(race->levels_hurdles.size())
                              ? race->levels_hurdles[static_cast<std::size_t>(race->level - 1)].get()
                              : nullptr;
    // At the first gate the count goes from 0 to 1, i becomes 2 and P2 opens. When no such child
    // exists, finishPoint opens instead.
    if (GameObject* next = race::Child(hurdles, "ForFinish/P" + std::to_string(i))) {
      next->SetActive(true);
    } else if (GameObject* finish = race->finishPoint.get()) {
      finish->SetActive(true);
    }
  }
  gameObject().SetActive(false);
}
