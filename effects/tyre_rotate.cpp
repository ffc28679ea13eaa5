/*
 * Looks the car up by name each frame and turns the wheel in proportion to its speed, so a car
 * that appears or goes later is handled.
 */
#include "effects/tyre_rotate.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/vehicle_settings.h"

using namespace engine;

namespace {
constexpr float kDegreesPerKmh = 30.0f;
}  // namespace

void TyreRotate::Update() {
  GameObject* sedan = GameObject::Find("Model_Sedan");
  const CarController* car = sedan ? sedan->GetComponent<CarController>() : nullptr;
  if (!car) return;
  const float sign = VehicleSettings::Get().autoReverse ? 1.0f : -1.0f;
  // At 10 km/h and a 0.02 s frame the turn is 10 x 30 x 0.02 = 6 degrees.
  transform().Rotate({sign * car->speed() * kDegreesPerKmh * Time::deltaTime(), 0, 0}, Space::Self);
}
