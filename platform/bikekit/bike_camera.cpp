#include "platform/bikekit/bike_camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/same_bits.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace engine {
namespace {

constexpr float kDegrees = 57.29578f;

// Degrees the boom is raised by, in steps, to see over what stands between the camera and the bike.
constexpr float kLiftStep = 10, kHighestLift = 60;
constexpr float kSteepest = 80;  // degrees above the horizontal the boom never passes
constexpr float kHurry = 3;      // how much faster the camera rises or comes in than it goes back
constexpr float kSettle = 2.5f;  // metres above the camera from which it looks for what it stands in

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
                        ? std::atan2(heading.x, heading.z) * kDegrees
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
  Place(*t, 0, true);
}

void BikeCamera::LateUpdate() {
  const Transform* t = target.get();
  if (!t) return;
  if (!placed_) return Snap();
  const float dt = Time::deltaTime();
  if (dt <= 0) return Place(*t, 0, false);  // paused: hold the pose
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
  Place(*t, dt, false);
}

void BikeCamera::Place(const Transform& t, float dt, bool snap) {
  const float top = std::max(1.0f, Finite(topSpeed, 70));
  const float pace = std::clamp(speed_.value / top, 0.0f, 1.0f);
  const float back = distance + speedDistance * pace;
  const float radians = yaw_.value / kDegrees;
  const Vector3 heading{std::sin(radians), 0, std::cos(radians)};
  // The height grows with the distance, so the bike keeps its place on screen.
  const float up = distance > 0 ? height * back / distance : height;
  const Vector3 focus = t.position() + Vector3::up() * lookHeight;
  Vector3 boom = Vector3::up() * (up - lookHeight) - heading * back;
  if (clearance > 0 || sightClearance > 0) boom = KeepClear(t, focus, boom, dt, snap);
  Transform& self = transform();
  self.SetPosition(focus + boom);
  self.LookAt(focus);
  if (auto* camera = gameObject().GetComponent<Camera>()) camera->fieldOfView = fieldOfView + speedFieldOfView * pace;
}

Vector3 BikeCamera::KeepClear(const Transform& t, Vector3 focus, Vector3 boom, float dt, bool snap) {
  const float length = boom.magnitude();
  Vector3 back{boom.x, 0, boom.z};
  const float flat = back.magnitude();
  if (!(length > 1e-3f) || !(flat > 1e-3f)) return boom;
  back = back / flat;
  const float elevation = std::atan2(boom.y, flat) * kDegrees;
  const auto lifted = [&](float lift) {
    const float e = std::min(elevation + lift, kSteepest) / kDegrees;
    return (back * std::cos(e) + Vector3::up() * std::sin(e)) * length;
  };
  const Rigidbody* own = t.gameObject().GetComponentInParent<Rigidbody>();
  // Nothing moves while the camera is placed, so a boom already swept this frame has the same
  // room: the unraised view is asked about every frame and usually chosen too, and a raise
  // easing back down soon rounds to a boom swept already.
  struct Swept {
    Vector3 boom;
    float room;
  };
  std::array<Swept, 12> swept;
  std::size_t sweeps = 0;
  const auto room = [&](float lift) {
    const Vector3 boom = lifted(lift);
    for (std::size_t i = 0; i < sweeps; ++i) {
      if (SameBits(swept[i].boom, boom)) return swept[i].room;
    }
    const float found = Room(focus, boom, own);
    if (sweeps < swept.size()) swept[sweeps++] = {boom, found};
    return found;
  };
  const auto clear = [&](float lift) { return room(lift) >= length * 0.999f; };
  // The lowest raise that sees the bike past everything, found to a degree or so, so that the
  // camera rises as smoothly as what is in the way moves; the highest when none does.
  float need = 0;
  if (!clear(0)) {
    float below = 0;
    need = kHighestLift;
    for (float tried = kLiftStep; tried <= kHighestLift; tried += kLiftStep) {
      if (clear(tried)) {
        need = tried;
        for (int halving = 0; halving < 3; ++halving) {
          const float middle = (below + need) / 2;
          (clear(middle) ? need : below) = middle;
        }
        break;
      }
      below = tried;
    }
  }
  // Up and in quickly, down and out as gently as the rest of the swing.
  const float rate = std::max(0.0f, Finite(followRate, 0));
  const auto ease = [&](Spring& spring, float goal, bool hurry) {
    if (snap) spring = {goal, 0};
    spring.Step(goal, hurry ? rate * kHurry : rate, dt);
  };
  ease(lift_, need, need > lift_.value);
  const Vector3 chosen = lifted(lift_.value);
  const float free = room(lift_.value) / length;
  ease(reach_, free, free < reach_.value);
  // Never inside anything meanwhile: on top of whatever the camera would stand in.
  Vector3 place = focus + chosen * reach_.value;
  RaycastHit hit;
  if (clearance > 0 &&
      Physics::SphereCast(place + Vector3::up() * kSettle, clearance, {0, -1, 0}, kSettle, &hit, kDefaultRaycastLayers, own)) {
    place.y += kSettle - hit.distance;
  }
  return place - focus;
}

float BikeCamera::Room(Vector3 focus, Vector3 boom, const Rigidbody* own) const {
  const float length = boom.magnitude();
  if (!(sightClearance > 0)) return length;
  const float radius = sightClearance;
  // A ball as far under the line as it is wide keeps the line twice as far above what it passes over.
  RaycastHit hit;
  if (!Physics::SphereCast(focus - Vector3::up() * radius, radius, boom, length, &hit, kDefaultRaycastLayers, own)) {
    return length;
  }
  return std::min(hit.distance, length);
}

}  // namespace engine
