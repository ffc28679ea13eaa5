#pragma once
// What a bike is made of: mass, wheels, suspension, engine and gearbox. Plain values that a
// scene may set before the bike starts; BikeDrive reads them every step.
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Transform;

struct BikeSettings {
  // --- chassis ---
  float mass = 200.0f;                          // kg, bike and rider
  Vector3 centerOfMass{0, 0.45f, 0};            // local metres
  // Spread of the mass about the centre, metres (radius of gyration about pitch, yaw and roll):
  // bike and rider carry most of it out at the wheels, and little sideways.
  Vector3 gyration{0.72f, 0.72f, 0.3f};
  // --- wheels: where each suspension is mounted (local metres), and how far it reaches ---
  Vector3 rearWheel{0, 0.45f, -0.72f};
  Vector3 frontWheel{0, 0.45f, 0.72f};
  float wheelRadius = 0.33f;                    // metres
  float suspensionLength = 0.3f;                // metres of travel above the wheel
  float suspensionStiffness = 12000.0f;         // newtons per metre, each wheel
  float suspensionDamping = 1200.0f;            // newton seconds per metre, each wheel
  float grip = 1.3f;                            // tyre friction coefficient
  // --- steering and lean ---
  float maxSteerAngle = 32.0f;                  // degrees at walking pace
  float highSpeedSteerAngle = 4.0f;             // degrees at 200 km/h
  float maxLean = 45.0f;                        // degrees
  // --- engine ---
  float maxTorque = 140.0f;                     // newton metres at the crank
  float idleRPM = 900.0f;
  float peakTorqueRPM = 4200.0f;
  float maxRPM = 5600.0f;                       // the rev limiter
  float shiftUpRPM = 5200.0f;
  float shiftDownRPM = 2400.0f;
  float shiftTime = 0.15f;                      // seconds without drive while a gear changes
  float engineBraking = 0.05f;                  // fraction of the weight, off throttle in gear
  // --- gearbox: ratio of each forward gear (first gear first), the final drive, reverse ---
  std::vector<float> gearRatios{2.30f, 1.89f, 1.55f, 1.28f, 1.05f, 0.86f};
  float finalDrive = 3.0f;
  float reverseRatio = 2.6f;
  float maxReverseSpeed = 18.0f;                // km/h
  bool automaticGearbox = true;
  // --- brakes and resistance ---
  float brakeDeceleration = 9.0f;               // metres per second squared at full brake
  float idleBrake = 0.3f;                       // brake applied while control is off, 0..1
  float dragArea = 0.35f;                       // drag coefficient times frontal area, m^2
  float rollingResistance = 0.015f;
  // --- the rider's place, set by the scene: the body part the rider is parented to ---
  Ref<Transform> seat;
};

}  // namespace engine
