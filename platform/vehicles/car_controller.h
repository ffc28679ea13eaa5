#pragma once
// A computer rider's vehicle: a bike driven by the same riding model as the player's bike, with
// a control-enable flag and a top speed. Its driver (VehicleAI) writes the three inputs.
#include "platform/bikekit/bike_drive.h"
#include "platform/bikekit/bike_settings.h"
#include "platform/engine/component.h"

namespace engine {

class Rigidbody;

class CarController final : public Behaviour {
 public:
  BikeSettings settings;

  bool canControl = false;  // the control-enable flag: set, the rider drives; clear, it slows to a stop
  float maxSpeed = 200.0f;  // km/h it never rides faster than (it brakes above it)

  // Inputs, written by the driver each step.
  float gasInput = 0;    // 0..1
  float brakeInput = 0;  // 0..1; at a standstill it reverses while the auto-reverse setting is on
  float steerInput = 0;  // -1 left .. 1 right

  float speed() const { return drive_.speed(); }  // km/h, never negative
  const BikeDrive& drive() const { return drive_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  BikeDrive drive_;
};

}  // namespace engine
