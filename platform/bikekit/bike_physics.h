#pragma once
// The player's bike: the motorbike kit's physics component. Controls write its inputs every
// frame; the race display, the rider's pose and the computer riders read its state. It needs a
// Rigidbody on its object (one is added when missing) and colliders for the frame.
#include "platform/bikekit/bike_drive.h"
#include "platform/bikekit/bike_settings.h"
#include "platform/engine/component.h"
#include "platform/engine/methods.h"

namespace engine {

class Rigidbody;

class BikePhysics final : public Behaviour {
 public:
  BikeSettings settings;  // read every step; mass and centre of mass are applied when it starts

  // Inputs, kept until written again.
  float throttleInput = 0;  // 0..1
  float reverseInput = 0;   // -1..0: brake, then reverse once stopped (automatic gearbox)
  float steeringInput = 0;  // -1 full left .. 1 full right
  bool controlActive = true;  // false: inputs are ignored and the bike slows to a stop
  // Set by the rider's pose when the rider falls, cleared when re-seated: the bike loses its
  // wheels, drive and balance, and falls over onto its frame.
  bool crash = false;

  // State as of the last physics step.
  float speed() const { return drive_.speed(); }                  // km/h, never negative
  int currentGear() const { return drive_.gear(); }               // 0 reverse, 1.. forward gears
  bool neutral() const { return drive_.neutral(); }
  bool grounded() const { return drive_.grounded(); }             // both wheels on the ground
  bool backward() const { return drive_.backward(); }             // rolling backwards
  float engineRevolutions() const { return drive_.rpm(); }        // revolutions per minute
  float powerShift() const { return drive_.powerShift(); }        // 0..100
  // The riding model, for readings beyond the above (lean, steer angle, signed speed).
  const BikeDrive& drive() const { return drive_; }

  // Manual gearbox: one gear up or down (reverse, neutral, 1, 2, ...); ignored when automatic.
  void ShiftUp() { drive_.ShiftUp(settings); }
  void ShiftDown() { drive_.ShiftDown(settings); }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  ENGINE_METHODS(BikePhysics, Behaviour, ENGINE_METHOD(ShiftUp), ENGINE_METHOD(ShiftDown))

 private:
  BikeDrive drive_;
};

}  // namespace engine
