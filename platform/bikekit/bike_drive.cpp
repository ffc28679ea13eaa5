#include "platform/bikekit/bike_drive.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kAirDensity = 1.2f;
constexpr float kToKmh = 3.6f;
constexpr float kRadPerSecToRPM = 60.0f / (2.0f * mathf::kPi);
// The least cosine between a bike's up and the normal of ground its wheels can stand on.
const float kGroundFacing = std::cos(50.0f * mathf::kDeg2Rad);

float Finite(float v, float fallback = 0.0f) { return std::isfinite(v) ? v : fallback; }
float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

// The rotation with the same heading and pitch but no roll.
Quaternion Unrolled(Quaternion rotation) {
  const Vector3 forward = rotation * Vector3::forward();
  if (std::fabs(forward.y) > 0.999f) return rotation;  // pointing straight up or down: no heading
  return Quaternion::LookRotation(forward, Vector3::up());
}

}  // namespace

void BikeDrive::Configure(Rigidbody& body, const BikeSettings& s) {
  body.SetMass(s.mass);
  body.SetCenterOfMass(s.centerOfMass);
  const Vector3 k = s.gyration;
  body.SetInertiaTensor(Vector3{k.x * k.x, k.y * k.y, k.z * k.z} * s.mass);
  body.SetDrag(0);  // air drag is the model's own
  body.SetAngularDrag(0.5f);
  rpm_ = s.idleRPM;
}

float BikeDrive::RideHeight(const BikeSettings& s) {
  // Each wheel carries the share of the weight its distance from the other sets; its spring
  // shortens until it holds that share.
  const float wheelbase = std::max(0.3f, s.frontWheel.z - s.rearWheel.z);
  const float rearShare = mathf::Clamp01((s.frontWheel.z - s.centerOfMass.z) / wheelbase);
  const float reach = s.suspensionLength + s.wheelRadius;
  const float weight = s.mass * kGravity;
  const float stiffness = std::max(s.suspensionStiffness, 1.0f);
  const float rear = reach - weight * rearShare / stiffness - s.rearWheel.y;
  const float front = reach - weight * (1 - rearShare) / stiffness - s.frontWheel.y;
  return (rear + front) / 2;
}

float BikeDrive::Ratio(const BikeSettings& s) const {
  if (gear_ == 0) return s.reverseRatio * s.finalDrive;
  if (s.gearRatios.empty()) return s.finalDrive;
  const int g = std::clamp(gear_, 1, static_cast<int>(s.gearRatios.size()));
  return s.gearRatios[g - 1] * s.finalDrive;
}

// A smooth hill: 55% of the peak at idle, the peak at peakTorqueRPM, 80% at the limiter.
float BikeDrive::EngineTorque(const BikeSettings& s, float rpm) const {
  if (rpm >= s.maxRPM) return 0.0f;
  float f;
  if (rpm <= s.peakTorqueRPM) {
    const float t = mathf::Clamp01((rpm - s.idleRPM) / std::max(1.0f, s.peakTorqueRPM - s.idleRPM));
    f = 0.55f + 0.45f * t * (2.0f - t);
  } else {
    const float t = mathf::Clamp01((rpm - s.peakTorqueRPM) / std::max(1.0f, s.maxRPM - s.peakTorqueRPM));
    f = 1.0f - 0.2f * t * t;
  }
  return s.maxTorque * f;
}

BikeDrive::Command BikeDrive::Gearbox(const BikeSettings& s, float throttle, float brake, bool reverseAtStop, float vLong,
                                      float dt) {
  Command c;
  const int top = std::max(1, static_cast<int>(s.gearRatios.size()));
  const bool standing = std::fabs(vLong) < 0.5f;
  shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
  if (!s.automaticGearbox) {
    c.brake = brake;
    if (!neutral_) c.drive = throttle;
    if (gear_ == 0 && vLong > 0.5f) c.brake = std::max(c.brake, throttle), c.drive = 0;  // reverse while rolling on
  } else {
    if (brake > 0) {
      if (gear_ != 0 && vLong > 0.5f) {
        c.brake = brake;
      } else if ((standing || gear_ == 0) && reverseAtStop) {
        gear_ = 0;
        c.drive = brake;
      } else {
        c.brake = brake;
      }
    }
    if (throttle > 0) {
      if (gear_ == 0 && vLong < -0.5f) {
        c.brake = std::max(c.brake, throttle);
        c.drive = 0;
      } else if (gear_ == 0 && brake <= 0) {
        gear_ = 1;
        c.drive = throttle;
      } else if (gear_ != 0) {
        c.drive = throttle;
      }
    }
    neutral_ = standing && throttle <= 0 && brake <= 0;
    // Automatic shifts follow the revs in the forward gears.
    if (gear_ >= 1 && shiftTimer_ <= 0) {
      if (rpm_ >= s.shiftUpRPM && gear_ < top && c.drive > 0) {
        ++gear_;
        shiftTimer_ = s.shiftTime;
      } else if (rpm_ <= s.shiftDownRPM && gear_ > 1) {
        --gear_;
        shiftTimer_ = s.shiftTime;
      }
    }
    gear_ = std::clamp(gear_, 0, top);
  }
  if (shiftTimer_ > 0) c.drive = 0;
  return c;
}

void BikeDrive::ShiftUp(const BikeSettings& s) {
  if (s.automaticGearbox) return;
  const int top = std::max(1, static_cast<int>(s.gearRatios.size()));
  if (gear_ == 0) {
    gear_ = 1;
    neutral_ = true;
  } else if (neutral_) {
    neutral_ = false;
  } else if (gear_ < top) {
    ++gear_;
    shiftTimer_ = s.shiftTime;
  }
}

void BikeDrive::ShiftDown(const BikeSettings& s) {
  if (s.automaticGearbox) return;
  if (gear_ > 1 && !neutral_) {
    --gear_;
    shiftTimer_ = s.shiftTime;
  } else if (gear_ == 1 && !neutral_) {
    neutral_ = true;
  } else if (neutral_) {
    neutral_ = false;
    gear_ = 0;
  }
}

void BikeDrive::Step(Rigidbody& body, const BikeSettings& s, const BikeInput& in, float dt) {
  const Vector3 v = body.velocity();
  const Quaternion rotation = body.rotation();
  const Vector3 forward = rotation * Vector3::forward();
  const float vLong = Vector3::Dot(v, forward);
  speed_ = v.magnitude() * kToKmh;
  forwardSpeed_ = vLong * kToKmh;
  if (body.isKinematic() || !body.isActiveAndEnabled() || !(dt > 0)) {
    wheelGrounded_[0] = wheelGrounded_[1] = false;
    rpm_ = mathf::MoveTowards(rpm_, s.idleRPM, 4000.0f * std::max(dt, 0.0f));
    return;
  }

  // --- commands ----------------------------------------------------------------------------
  const bool live = in.control && !in.crashed;
  const float throttle = live ? mathf::Clamp01(Finite(in.throttle)) : 0.0f;
  const float brake = live ? mathf::Clamp01(-Finite(in.reverse)) : 0.0f;
  const float steer = live ? mathf::Clamp(Finite(in.steering), -1.0f, 1.0f) : 0.0f;
  Command command = Gearbox(s, throttle, brake, in.reverseAtStop, vLong, dt);
  if (!in.control) command.brake = std::max(command.brake, mathf::Clamp01(s.idleBrake));
  const float limit = Finite(in.speedLimit, 1e9f);
  if (std::isfinite(limit) && gear_ != 0) {
    command.drive *= mathf::Clamp01((limit - speed_) / 3.0f);
    if (speed_ > limit + 0.5f) command.brake = std::max(command.brake, mathf::Clamp01((speed_ - limit) / 5.0f));
  }
  if (gear_ == 0 && -forwardSpeed_ > s.maxReverseSpeed) command.drive = 0;

  // --- wheels --------------------------------------------------------------------------------
  const Quaternion frame = Unrolled(rotation);
  const Vector3 up = frame * Vector3::up();
  const Vector3 com = body.worldCenterOfMass();
  const float reach = s.suspensionLength + s.wheelRadius;
  // Mounted on the unleaned frame about the centre of mass: leaning does not lift the bike.
  const Vector3 mounts[2] = {com + frame * (s.rearWheel - s.centerOfMass), com + frame * (s.frontWheel - s.centerOfMass)};
  float load[2] = {0, 0};
  Vector3 contact[2], normal[2];
  // A crashed bike, or one lying on its side, has lost its wheels: it falls onto its frame.
  const Vector3 bikeUp = rotation * Vector3::up();
  const bool upright = !in.crashed && Vector3::Dot(bikeUp, up) > std::cos(70.0f * mathf::kDeg2Rad);
  for (int i = 0; i < 2; ++i) {
    // The probe starts above the mount, so a bike that sank onto its frame (its controller off,
    // or set down too low) still finds the ground and springs back up.
    constexpr float kLift = 0.5f;
    RaycastHit hit;
    // A tyre stands only on ground it faces: a wall beside it, or the road seen edge-on from a
    // bike tipped onto its tail, holds nothing up (they would let it ride on in a wheelie).
    wheelGrounded_[i] = upright && Physics::RaycastExcept(body, mounts[i] + up * kLift, -up, reach + kLift, &hit) &&
                        Vector3::Dot(hit.normal, up) >= kGroundFacing;
    if (!wheelGrounded_[i]) {
      compression_[i] = 0;
      continue;
    }
    const float compression = reach + kLift - hit.distance;
    // The damper works on how fast the mount comes down towards the ground (bounded, for landings).
    const float rate = mathf::Clamp(-Vector3::Dot(body.GetPointVelocity(mounts[i]), up), -5.0f, 5.0f);
    compression_[i] = compression;
    load[i] = std::max(0.0f, s.suspensionStiffness * compression + s.suspensionDamping * rate);
    contact[i] = hit.point;
    normal[i] = hit.normal;
    body.AddForceAtPosition(hit.normal * load[i], hit.point);
  }

  // --- engine --------------------------------------------------------------------------------
  const float ratio = Ratio(s);
  const float wheelRPM = std::fabs(vLong) / s.wheelRadius * kRadPerSecToRPM;
  float targetRPM;
  if (neutral_ || !wheelGrounded_[0]) {
    targetRPM = s.idleRPM + throttle * (s.maxRPM - s.idleRPM) * 0.9f;  // revving freely
  } else {
    // The clutch slips below the revs a launch needs.
    targetRPM = std::max(wheelRPM * ratio, s.idleRPM + command.drive * 1800.0f);
  }
  rpm_ = std::min(mathf::MoveTowards(rpm_, targetRPM, 12000.0f * dt), s.maxRPM);
  powerShift_ = 100.0f * mathf::Clamp01((rpm_ - s.idleRPM) / std::max(1.0f, s.shiftUpRPM - s.idleRPM));
  const float engineRPM = std::max(wheelRPM * ratio, s.idleRPM);
  float driveForce = command.drive > 0 ? EngineTorque(s, engineRPM) * command.drive * ratio / s.wheelRadius : 0.0f;
  if (gear_ == 0) driveForce = -driveForce;

  // --- tyres ---------------------------------------------------------------------------------
  const float speedFactor = mathf::Clamp01(speed_ / 200.0f);
  steerAngle_ = steer * mathf::Lerp(s.maxSteerAngle, s.highSpeedSteerAngle, speedFactor);
  const float totalLoad = load[0] + load[1];
  for (int i = 0; i < 2; ++i) {
    if (!wheelGrounded_[i] || load[i] <= 0) continue;
    const Vector3 n = normal[i];
    Vector3 heading = i == 1 ? Quaternion::AngleAxis(steerAngle_, up) * forward : forward;
    heading = (heading - n * Vector3::Dot(heading, n)).normalized();
    const Vector3 side = Vector3::Cross(n, heading);
    // The tyre acts at the height of the centre of mass: cornering does not roll the bike, and
    // the drive does not lift the front (the balance and the springs keep the pose).
    const Vector3 at = contact[i] + up * Vector3::Dot(com - contact[i], up);
    const Vector3 pv = body.GetPointVelocity(at);
    const float along = Vector3::Dot(pv, heading);
    const float across = Vector3::Dot(pv, side);
    const float share = s.mass * load[i] / std::max(totalLoad, 1e-3f);  // the mass this wheel carries
    const float stopping = std::fabs(along) * share / dt;               // what would stop it this step
    float longitudinal = i == 0 ? driveForce : 0.0f;
    float resist = command.brake * s.brakeDeceleration * s.mass * (i == 1 ? 0.6f : 0.4f);
    resist += s.rollingResistance * load[i];
    if (i == 0 && command.drive <= 0 && !neutral_ && gear_ != 0) resist += s.engineBraking * s.mass * kGravity;
    longitudinal -= Sign(along) * std::min(resist, stopping);
    float lateral = -across * share / dt * 0.8f;
    // The tyre holds as much as its load and grip allow; driving loads the rear and braking the
    // front (the weight shifts by the force times the centre's height over the wheelbase).
    const float height = Vector3::Dot(com - contact[i], up);
    const float wheelbase = std::max(0.3f, s.frontWheel.z - s.rearWheel.z);
    const float shift = (i == 0 ? std::max(0.0f, longitudinal) : std::max(0.0f, -longitudinal)) * height / wheelbase;
    const float most = s.grip * (load[i] + shift);
    const float total = std::sqrt(longitudinal * longitudinal + lateral * lateral);
    if (total > most && total > 0) {
      longitudinal *= most / total;
      lateral *= most / total;
    }
    body.AddForceAtPosition(heading * longitudinal + side * lateral, at);
  }
  body.AddForce(-v * (v.magnitude() * 0.5f * kAirDensity * s.dragArea));

  Balance(body, s, in.crashed, vLong);
}

// Leans into turns as a rider does (the lean that balances the turn) and stands the bike up;
// a crashed bike is left to fall.
void BikeDrive::Balance(Rigidbody& body, const BikeSettings& s, bool crashed, float vLong) {
  const Quaternion rotation = body.rotation();
  const Vector3 forward = rotation * Vector3::forward();
  const Vector3 up = rotation * Vector3::up();
  const Quaternion frame = Unrolled(rotation);
  const Vector3 frameUp = frame * Vector3::up();
  const Vector3 frameRight = frame * Vector3::right();
  const float lean = std::atan2(Vector3::Dot(up, frameRight), Vector3::Dot(up, frameUp));
  lean_ = lean * mathf::kRad2Deg;
  const Vector3 w = body.angularVelocity();
  if (crashed) {
    // Without its rider nothing holds it up: it topples to the side it leans to (right when
    // upright) until it lies on that side; the frame's collider is wider than a bike's tyres.
    if (!wasCrashed_) fallSide_ = lean < 0 ? -1.0f : 1.0f;
    wasCrashed_ = true;
    if (lean * fallSide_ < 75.0f * mathf::kDeg2Rad) {
      const float rate = -Vector3::Dot(w, forward) * fallSide_;  // leaning further that way
      if (rate < 2.5f) body.AddTorque(-forward * (fallSide_ * (2.5f - rate) * 0.3f), ForceMode::VelocityChange);
    }
    return;
  }
  wasCrashed_ = false;
  if (Vector3::Dot(up, Vector3::up()) < 0.2f) {
    // On its side or upside down (knocked over): turn it back up.
    const Vector3 axis = Vector3::Cross(up, Vector3::up()).normalized();
    const Vector3 wanted = (axis.sqrMagnitude() > 0 ? axis : forward) * 4.0f;
    body.AddTorque((wanted - w) * 0.3f, ForceMode::VelocityChange);
    return;
  }
  // The lean that balances the turn the front wheel asks for: tan(lean) = v^2 tan(steer) / (g L),
  // no more than the tyres can hold.
  const float wheelbase = std::max(0.3f, s.frontWheel.z - s.rearWheel.z);
  const float turn = vLong * vLong * std::tan(steerAngle_ * mathf::kDeg2Rad) / (kGravity * wheelbase);
  const float maxLean = std::min(s.maxLean * mathf::kDeg2Rad, std::atan(s.grip));
  const float target = grounded() ? mathf::Clamp(std::atan(turn), -maxLean, maxLean) : 0.0f;
  // Leaning right turns the bike about -forward.
  const float wantedRate = (target - lean) * 6.0f;
  const float rate = -Vector3::Dot(w, forward);
  body.AddTorque(-forward * ((wantedRate - rate) * 0.5f), ForceMode::VelocityChange);
  if (!wheelGrounded_[0] && !wheelGrounded_[1]) {
    // In the air the nose settles level so jumps land on the wheels.
    const Vector3 right = rotation * Vector3::right();
    const float pitch = std::asin(mathf::Clamp(-forward.y, -1.0f, 1.0f));  // nose down positive
    const float pitchRate = Vector3::Dot(w, right);
    body.AddTorque(right * ((-pitch * 1.5f - pitchRate) * 0.05f), ForceMode::VelocityChange);
  }
}

}  // namespace engine
