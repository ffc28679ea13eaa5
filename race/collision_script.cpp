/*
 * Judges one vehicle's gate crossings and crashes. A new crossing goes to the player's or the
 * rider's path, which counts a lap or, on the last one, raises the finishers' count shared through
 * the play object. The endings follow as delayed calls by method name, while GameManager's flags
 * stop further judging at once.
 */
#include "race/collision_script.h"

#include <string>

#include "core/game_manager.h"
#include "platform/animator/animator.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_ai.h"
#include "race/level_table.h"
#include "race/play.h"
#include "race/race_objects.h"

using namespace engine;

namespace {

bool RaceHeld() {
  const GameManager& manager = GameManager::Instance();
  return manager.level_completed || manager.pause || manager.game_over;
}

// Metres above and below a finished rider that the road under it is looked for.
constexpr float kRoadProbe = 3;

bool IsGate(const Collider& volume) { return volume.CompareTag("Finish") || volume.CompareTag("Oppo"); }

}  // namespace

void CollisionScript::FixedUpdate() { ++step_; }

// Looks up and records in one go: the gate is stamped with the current step whatever the answer.
bool CollisionScript::ContinuesCrossing(const Collider& gate) {
  for (GateSeen& seen : gatesSeen_) {
    if (seen.gate == gate.handle()) {
      // For a gate last seen at step 41, an entry at step 42 continues the crossing (41 >= 41),
      // while one at step 43 is new (41 >= 42 fails).
      const bool continues = seen.step >= step_ - 1;
      seen.step = step_;
      return continues;
    }
  }
  gatesSeen_.push_back({gate.handle(), step_});
  return false;
}

void CollisionScript::OnTriggerStay(Collider& other) {
  // Only the stamp matters here: it keeps a long stay in the gate one crossing, so a repeated
  // entry adds no lap.
  if (IsGate(other)) ContinuesCrossing(other);
}

void CollisionScript::OnTriggerEnter(Collider& other) {
  if (!IsGate(other) || ContinuesCrossing(other)) return;
  if (once) return;
  play* race = play::playScript.get();
  if (!race || RaceHeld()) return;
  if (other.CompareTag("Finish") && race->myBike.get() == &gameObject()) {
    PlayerCrossed(*race);
  } else if (other.CompareTag("Oppo") && GetComponent<VehicleAI>()) {
    RiderCrossed(*race);
  }
}

void CollisionScript::PlayerCrossed(play& race) {
  once = true;
  // With myLap 1 and totalLaps 3, two crossings raise it to 3 and the third finishes, leaving once
  // set.
  if (race.myLap < race.totalLaps) {
    ++race.myLap;
    race::SetLabelText(GameObject::Find("CurrLap"), std::to_string(race.myLap));
    once = false;
    return;
  }
  ++race.posCounter;
  if (auto* bike = GetComponent<BikePhysics>()) bike->controlActive = false;
  if (GameObject* rotateCam = race::Child(&gameObject(), "RotateCam")) rotateCam->SetActive(true);
  race.HideControlles();
  PlayerFinished(race);
}

void CollisionScript::PlayerFinished(play& race) {
  GameManager& manager = GameManager::Instance();
  if (!race::WinsAt(race.level, race.posCounter)) {
    // Set before the delay, so a crash during those 4 seconds finds the race held and cannot end
    // it a second time.
    manager.game_over = true;
    race::PlaySoundIfOn("LoseSound");
    Invoke("CallGameOver", 4);
    return;
  }
  Invoke("OnPosition", 4);
  GameObject* rider = race::Child(&gameObject(), "Main/Player");
  if (auto* animator = rider ? rider->GetComponent<Animator>() : nullptr) animator->SetTrigger("Win");
  race::PlaySoundIfOn("WinSound");
  manager.level_completed = true;
  Invoke("CallLevelComplete", 9.5f);
}

void CollisionScript::RiderCrossed(play& race) {
  once = true;
  if (currentLap != race.totalLaps) {
    ++currentLap;
    once = false;
    return;
  }
  ++race.posCounter;
  if (auto* car = GetComponent<CarController>()) {
    car->canControl = false;
    car->SetEnabled(false);
  }
  // Until StopAI freezes the body, the rider can still roll on past the line.
  Invoke("StopAI", 1);
}

void CollisionScript::OnCollisionEnter(Collision& collision) {
  Collider* hit = collision.collider.get();
  if (!hit || !hit->CompareTag("gameover") || RaceHeld()) return;
  // Only the player's own crash loses the race; a rider meeting an obstacle is its own affair.
  play* race = play::playScript.get();
  if (!race || race->myBike.get() != &gameObject()) return;
  GameManager::Instance().game_over = true;
  race->GameOver();
}

void CollisionScript::OnPosition() {
  play* race = play::playScript.get();
  if (!race) return;
  if (GameObject* particles = race::Child(race->myBike.get(), "Particles")) particles->SetActive(true);
  GameObject* positions = GameObject::Find("Positions");
  // A count of 2 shows the second child, index 1. Riders crossing after the player's win do not
  // shift it, because level_completed turns their gate entries away.
  const int place = race->posCounter - 1;
  if (positions && place >= 0 && place < positions->transform().childCount()) {
    positions->transform().GetChild(place).gameObject().SetActive(true);
  }
}

void CollisionScript::StopAI() {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return;
  body->SetKinematic(true);
  Transform& t = transform();
  // Stood on its wheels on the road under it: the tracks lie at different heights.
  Vector3 at = t.position();
  const CarController* car = GetComponent<CarController>();
  RaycastHit hit;
  // From a height of 10 the ray runs from 13 down to 7, leaving out the vehicle's own body.
  // Without a hit the height stays as it was.
  if (car && Physics::RaycastExcept(*body, at + Vector3::up() * kRoadProbe, -Vector3::up(), 2 * kRoadProbe, &hit)) {
    at.y = hit.point.y + BikeDrive::RideHeight(car->settings);
  }
  t.SetPosition(at);
  t.SetEulerAngles({0, t.eulerAngles().y, 0});
}

void CollisionScript::CallLevelComplete() {
  if (play* race = play::playScript.get()) race->levelComplete();
}

void CollisionScript::CallGameOver() {
  if (play* race = play::playScript.get()) race->GameOver();
}
