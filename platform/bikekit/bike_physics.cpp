/*
 * Runs the riding model once per physics step with the stored inputs, on the Rigidbody that Awake
 * ensures and Start configures.
 */
#include "platform/bikekit/bike_physics.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"

namespace engine {

void BikePhysics::Awake() {
  if (!GetComponent<Rigidbody>()) gameObject().AddComponent<Rigidbody>();
}

void BikePhysics::Start() {
  // A mass changed in settings after this reaches the model's forces but not the body.
  if (Rigidbody* body = GetComponent<Rigidbody>()) drive_.Configure(*body, settings);
}

void BikePhysics::FixedUpdate() {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return;
  BikeInput input;
  input.throttle = throttleInput;
  input.reverse = reverseInput;
  input.steering = steeringInput;
  input.control = controlActive;
  input.crashed = crash;
  drive_.Step(*body, settings, input, Time::fixedDeltaTime());
}

}  // namespace engine
