/*
 * Feeds the driver's three inputs to the riding model once per physics step, using the Rigidbody
 * that Awake ensures and Start configures the drive with.
 */
#include "platform/vehicles/car_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/vehicle_settings.h"

namespace engine {

void CarController::Awake() {
  if (!GetComponent<Rigidbody>()) gameObject().AddComponent<Rigidbody>();
}

void CarController::Start() {
  if (Rigidbody* body = GetComponent<Rigidbody>()) drive_.Configure(*body, settings);
}

void CarController::FixedUpdate() {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return;
  BikeInput input;
  input.throttle = gasInput;
  // The model takes the brake as a negative value: brakeInput 0.75 becomes reverse -0.75.
  input.reverse = -brakeInput;
  // Read at each step, so switching the setting takes effect mid-ride.
  input.reverseAtStop = VehicleSettings::Get().autoReverse;
  input.steering = steerInput;
  input.control = canControl;
  input.speedLimit = maxSpeed;
  drive_.Step(*body, settings, input, Time::fixedDeltaTime());
}

}  // namespace engine
