/*
 * Turns a touch between a kicking leg and a receiver volume into a knock. OnTriggerEnter filters
 * by tag, then by the kick flags of this rider's handler, and branches on isPlayer. The player's
 * branch passes the bike through temp1 to PlayerKick, which schedules ResetToDefault; the other
 * branch only drops the player and pushes the bike.
 */
#include "riders/kicker.h"

#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_ai.h"
#include "race/play.h"
#include "riders/assign_ik.h"
#include "riders/bike_animation.h"
#include "riders/kick_handler.h"

using namespace engine;

namespace {

Vector3 Knock(float size) { return Vector3::right() * size; }

}  // namespace

void Kicker::Start() {
  bikeAnimaton = gameObject().GetComponentInParent<BikeAnimation>();
  assignIK = gameObject().GetComponentInParent<AssignIk>();
}

// Reads the handler through the pose at each touch; a missing pose or handler gives null, and the
// touch is then ignored.
KickHandler* Kicker::Handler() const {
  if (isPlayer) {
    const BikeAnimation* pose = bikeAnimaton.get();
    return pose ? pose->kickHandler.get() : nullptr;
  }
  const AssignIk* pose = assignIK.get();
  return pose ? pose->kickHandler.get() : nullptr;
}

void Kicker::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(Tag)) return;
  const KickHandler* handler = Handler();
  if (!handler || !(handler->isRightKicked || handler->isLeftKicked)) return;
  // The touched volume may sit deep in the bike's hierarchy, while the body and driving components
  // are looked up on its root.
  GameObject& bike = other.transform().root().gameObject();
  if (isPlayer) {
    // PlayerKick takes no argument, so the bike must be stored before the call.
    temp1 = bike;
    PlayerKick();
  } else {
    KnockPlayer(bike);
  }
}

void Kicker::KnockPlayer(GameObject& bike) {
  // Only the player's bike carries a BikeAnimation: another computer bike is left alone.
  BikeAnimation* pose = bike.GetComponentInChildren<BikeAnimation>();
  if (!pose) return;
  pose->ActiveRagdoll();
  if (auto* body = bike.GetComponent<Rigidbody>()) body->AddForce(Knock(thurst), ForceMode::Impulse);
}

void Kicker::PlayerKick() {
  GameObject* bike = temp1.get();
  AssignIk* rider = bike ? bike->GetComponentInChildren<AssignIk>() : nullptr;
  if (!rider) return;  // not a computer rider (the player's own bike, a prop)
  rider->ActiveRagdoll();
  if (auto* ai = bike->GetComponent<VehicleAI>()) ai->SetEnabled(false);
  if (auto* car = bike->GetComponent<CarController>()) car->SetEnabled(false);
  if (auto* body = bike->GetComponent<Rigidbody>()) {
    // Clears the driving speed so that the push alone sets how the bike moves off.
    body->SetVelocity(Vector3::zero());
    body->AddForce(Knock(thurst), ForceMode::Impulse);
    body->AddTorque(Knock(thurst), ForceMode::Impulse);
  }
  Invoke("ResetToDefault", kResetAfter);
}

void Kicker::ResetToDefault() {
  play* race = play::playScript.get();
  if (!race) return;
  // Goes through the whole race list and not temp1, which a later kick may have overwritten.
  for (const Ref<GameObject>& entry : race->aiBikes) {
    GameObject* bike = entry.get();
    if (!bike) continue;
    if (auto* car = bike->GetComponent<CarController>()) car->SetEnabled(true);
    if (auto* ai = bike->GetComponent<VehicleAI>()) ai->SetEnabled(true);
  }
}
