/*
 * Advances a chain of rings as the player rides through them, with GameManager's rings_collected
 * as the shared position in the chain.
 */
#include "race/rings_collect.h"

#include <string>

#include "core/game_manager.h"
#include "core/saved_keys.h"
#include "platform/physics/collider.h"
#include "platform/store/player_prefs.h"
#include "race/play.h"
#include "race/race_objects.h"

using namespace engine;

void rings_collect::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (gameObject().CompareTag("pointEnd")) {
    gameObject().SetActive(false);
    GameObject* timer = GameObject::Find("timer");
    play* race = timer ? timer->GetComponent<play>() : nullptr;
    if (GameObject* finish = race ? race->finishPoint.get() : nullptr) finish->SetActive(true);
  } else if (gameObject().CompareTag("point")) {
    GameManager& manager = GameManager::Instance();
    ++manager.rings_collected;
    GameObject* rings = GameObject::Find("Level" + std::to_string(PlayerPrefs::GetInt(keys::kLevelConditions)));
    // The count was raised just above: when it goes from 0 to 1, the ring opened is "Ring (2)".
    // When no child has the next number, the look-up gives null and nothing opens.
    tmpx = race::Child(rings, "Ring (" + std::to_string(manager.rings_collected + 1) + ")");
    if (GameObject* next = tmpx.get()) next->SetActive(true);
    gameObject().SetActive(false);
  }
}
