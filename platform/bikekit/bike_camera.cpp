#include "platform/bikekit/bike_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace engine {
namespace {

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Degrees in (-180, 180].
float WrapDegrees(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

}  // namespace

void BikeCamera::Spring::Step(float goal, float rate, float dt) {
  if (rate <= 0) {
    value = goal;
    velocity = 0;
    return;
  }
  // The exact step of x'' = -rate^2 (x - goal) - 2 rate x', stable for any dt.
  const float offset = value - goal;
  const float decay = std::exp(-rate * dt);
  const float push = (velocity + rate * offset) * dt;
  velocity = (velocity - rate * push) * decay;
  value = goal + (offset + push) * decay;
}

float BikeCamera::WantedYaw(const Transform& t) const {
  // The heading only: the camera does not roll or pitch with the bike's lean and bumps.
  const Vector3 heading = t.forward();
  const float yaw = std::abs(heading.x) + std::abs(heading.z) > 1e-6f
                        ? std::atan2(heading.x, heading.z) * 57.29578f
                        : 0.0f;
  return reverseView ? WrapDegrees(yaw + 180) : yaw;
}

void BikeCamera::Snap() {
  const Transform* t = target.get();
  if (!t) return;
  yaw_ = {WantedYaw(*t), 0};
  speed_.velocity = 0;
  lastTargetPosition_ = t->position();
  placed_ = true;
  Place(*t);
}

void BikeCamera::LateUpdate() {
  const Transform* t = target.get();
  if (!t) return;
  if (!placed_) return Snap();
  const float dt = Time::deltaTime();
  if (dt <= 0) return Place(*t);  // paused: hold the pose
  const float rate = std::max(0.0f, Finite(followRate, 0));
  const float top = std::max(1.0f, Finite(topSpeed, 70));
  // Speed from the target's travel, so any followed object works; a teleport counts as top speed
  // for one frame, which the spring smooths away.
  Vector3 travel = t->position() - lastTargetPosition_;
  travel.y = 0;
  lastTargetPosition_ = t->position();
  speed_.Step(std::min(travel.magnitude() / dt, top), rate * 0.5f, dt);
  // Swing round the bike, never through it (the reverse view turns the camera about the rider).
  const float wanted = WantedYaw(*t);
  yaw_.value = wanted + WrapDegrees(yaw_.value - wanted);
  yaw_.Step(wanted, rate, dt);
  Place(*t);
}

void BikeCamera::Place(const Transform& t) {
  const float top = std::max(1.0f, Finite(topSpeed, 70));
  const float pace = std::clamp(speed_.value / top, 0.0f, 1.0f);
  const float back = distance + speedDistance * pace;
  const float radians = yaw_.value / 57.29578f;
  const Vector3 heading{std::sin(radians), 0, std::cos(radians)};
  // The height grows with the distance, so the bike keeps its place on screen.
  const float up = distance > 0 ? height * back / distance : height;
  const Vector3 focus = t.position() + Vector3::up() * lookHeight;
  Transform& self = transform();
  self.SetPosition(t.position() - heading * back + Vector3::up() * up);
  self.LookAt(focus);
  if (auto* camera = gameObject().GetComponent<Camera>()) camera->fieldOfView = fieldOfView + speedFieldOfView * pace;
}

}  // namespace engine
