/*
 * Every frame sets the body's linear drag from the bike's ground contact; if either component is
 * missing, the drag stays untouched.
 */
#include "riders/change_drag.h"

#include "platform/engine/game_object.h"

using namespace engine;

void ChangeDrag::Start() {
  bikeScript = GetComponent<BikePhysics>();
  rg = GetComponent<Rigidbody>();
}

void ChangeDrag::Update() {
  BikePhysics* bike = bikeScript.get();
  Rigidbody* body = rg.get();
  if (!bike || !body) return;
  body->SetDrag(bike->grounded() ? 0.0f : kAirDrag);
}
