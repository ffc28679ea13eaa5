#pragma once
// The riding model shared by the player's bike (BikePhysics) and the computer riders' bikes
// (CarController): two ray-cast wheels on springs, an engine with a torque curve, a gearbox,
// brakes, tyre grip, and a balance that leans the bike into turns and keeps it upright until
// it is told it has crashed. Not a component: its owner calls Step from FixedUpdate.
#include <limits>

#include "platform/bikekit/bike_settings.h"

namespace engine {

class Rigidbody;

// One step's commands.
struct BikeInput {
  float throttle = 0;   // 0..1
  float reverse = 0;    // -1..0: brakes; with the automatic gearbox, reverses once stopped
  bool reverseAtStop = true;  // false: the reverse input only ever brakes
  float steering = 0;   // -1 full left .. 1 full right
  bool control = true;  // false: the inputs are ignored and the idle brake slows the bike
  bool crashed = false; // no drive and no balance: the bike falls over
  float speedLimit = std::numeric_limits<float>::infinity();  // km/h: drive fades out below it, brakes above it
};

class BikeDrive {
 public:
  // Gives the body the settings' mass and centre of mass; call once when the owner starts.
  void Configure(Rigidbody& body, const BikeSettings& settings);
  // One physics step of dt seconds. Does nothing but refresh the readings while the body is
  // kinematic or out of the world.
  void Step(Rigidbody& body, const BikeSettings& settings, const BikeInput& input, float dt);
  // Metres from the body's origin down to level ground under a bike standing still on its
  // wheels, its springs holding its weight.
  static float RideHeight(const BikeSettings& settings);
  // Manual gearbox: one gear up or down along reverse, neutral, 1, 2, ... No effect in automatic.
  void ShiftUp(const BikeSettings& settings);
  void ShiftDown(const BikeSettings& settings);

  // Readings as of the last step.
  float speed() const { return speed_; }                // km/h, never negative
  float forwardSpeed() const { return forwardSpeed_; }  // km/h along the heading, negative backwards
  int gear() const { return gear_; }                    // 0 reverse, 1.. forward gears
  bool neutral() const { return neutral_; }
  bool grounded() const { return wheelGrounded_[0] && wheelGrounded_[1]; }
  bool wheelGrounded(int wheel) const { return wheel >= 0 && wheel < 2 && wheelGrounded_[wheel]; }  // 0 rear, 1 front
  bool backward() const { return forwardSpeed_ < -1.0f; }
  float rpm() const { return rpm_; }
  float powerShift() const { return powerShift_; }      // 0..100: revs from idle to the shift-up point
  float steerAngle() const { return steerAngle_; }      // degrees of the front wheel, right positive
  float lean() const { return lean_; }                  // degrees, right positive

 private:
  struct Command {
    float drive = 0;  // 0..1 of the engine's torque, in the current gear's direction
    float brake = 0;  // 0..1
  };
  Command Gearbox(const BikeSettings& s, float throttle, float brake, bool reverseAtStop, float vLong, float dt);
  float EngineTorque(const BikeSettings& s, float rpm) const;
  float Ratio(const BikeSettings& s) const;
  void Balance(Rigidbody& body, const BikeSettings& s, bool crashed, float vLong);

  float speed_ = 0, forwardSpeed_ = 0, rpm_ = 0, powerShift_ = 0, steerAngle_ = 0, lean_ = 0;
  int gear_ = 1;
  bool neutral_ = true;
  bool wheelGrounded_[2] = {false, false};
  float compression_[2] = {0, 0};
  float shiftTimer_ = 0;
  bool wasCrashed_ = false;
  float fallSide_ = 1;  // +1 right, -1 left
};

}  // namespace engine
