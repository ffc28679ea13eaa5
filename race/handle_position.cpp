/*
 * Turns trigger contacts at one checkpoint into a race position. An entry passes the tag check,
 * the emptying for a later lap, the suspension test and the search for its name, in that order,
 * before it raises counter. The lap comes from play for the player and from the rider's
 * CollisionScript for the others, so both must be up to date when a bike arrives.
 */
#include "race/handle_position.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "platform/bikekit/bike_camera.h"
#include "platform/physics/collider.h"
#include "platform/ui/text_label.h"
#include "race/collision_script.h"
#include "race/play.h"

using namespace engine;

namespace {

bool PlayerLooksBack(const play& race) {
  GameObject* camera = race.m_camera.get();
  auto* follow = camera ? camera->GetComponent<BikeCamera>() : nullptr;
  return follow && follow->reverseView;
}

}  // namespace

bool handlePosition::OnLaterLap(const Collider& other) {
  if (other.CompareTag("Player")) {
    const play* race = play::playScript.get();
    return race && race->myLap > 1;
  }
  const auto* bike = other.gameObject().GetComponentInParent<CollisionScript>();
  return bike && bike->currentLap > 1;
}

void handlePosition::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player") && !other.CompareTag("enemy")) return;
  play* race = play::playScript.get();
  if (!race) return;
  const GameManager& manager = GameManager::Instance();

  // Comes before the suspension test, which needs counter at 0: a checkpoint just emptied for the
  // new lap can be suspended again.
  if (!reset && counter > 0 && OnLaterLap(other)) {
    vehiclesNames.clear();
    counter = 0;
    reset = true;
  }
  if (counter == 0 && (manager.wrongWay || PlayerLooksBack(*race))) {
    doNothing = true;
    return;
  }
  // With totalenemyVehicles at 9, counts 0 to 9 pass, so the tenth bike is the last one counted.
  if (doNothing || counter > manager.totalenemyVehicles) return;

  // The root's name stands for the bike: several colliders of one bike count once, and two bikes
  // need different root names.
  const std::string& name = other.transform().root().gameObject().name();
  if (std::find(vehiclesNames.begin(), vehiclesNames.end(), name) != vehiclesNames.end()) return;
  // Room for every bike at once: the list is emptied for the next lap, never outgrown.
  if (vehiclesNames.empty()) vehiclesNames.reserve(static_cast<std::size_t>(std::max(0, manager.totalenemyVehicles)) + 1);
  vehiclesNames.push_back(name);
  ++counter;
  if (other.CompareTag("Player")) {
    if (TextLabel* label = race->posText.get()) label->text = std::to_string(counter);
  }
}

void handlePosition::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Player") && !GameManager::Instance().wrongWay && counter == 0) doNothing = false;
}
