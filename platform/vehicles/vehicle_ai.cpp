#include "platform/vehicles/vehicle_ai.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/same_bits.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/waypoint_container.h"

namespace engine {
namespace {

constexpr float kToKmh = 3.6f;
constexpr float kDodgeWidth = 2.5f;  // metres aside to pass a standing bike

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

int Wrap(int i, int n) { return ((i % n) + n) % n; }

float DistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
  const Vector3 ab = Flat(b - a), ap = Flat(p - a);
  const float len2 = ab.sqrMagnitude();
  const float t = len2 > 1e-6f ? mathf::Clamp01(Vector3::Dot(ap, ab) / len2) : 0.0f;
  return (ap - ab * t).magnitude();
}

}  // namespace

void VehicleAI::RoutePoints::Read(const WaypointContainer* route) {
  if (route) {
    route->PointTransforms(points_);
  } else {
    points_.clear();
  }
  positions_.resize(points_.size());
  known_.assign(points_.size(), 0);
}

Vector3 VehicleAI::RoutePoints::operator[](int i) const {
  const auto k = static_cast<std::size_t>(i);
  if (!known_.at(k)) {
    positions_[k] = points_[k]->position();
    known_[k] = 1;
  }
  return positions_[k];
}

void VehicleAI::OnDisable() {
  if (CarController* car = GetComponent<CarController>()) {
    car->gasInput = car->brakeInput = car->steerInput = 0;
  }
}

int VehicleAI::NearestAhead(const RoutePoints& points, Vector3 position) {
  const int n = static_cast<int>(points.size());
  int best = 0;
  float bestD = std::numeric_limits<float>::infinity();
  for (int i = 0; i < n; ++i) {
    const float d = Flat(points[i] - position).sqrMagnitude();
    if (d < bestD) bestD = d, best = i;
  }
  // Already past the nearest point (along the route): the one after it is ahead.
  const int next = Wrap(best + 1, n);
  const bool past = Vector3::Dot(Flat(position - points[best]), Flat(points[next] - points[best])) > 0;
  return past ? next : best;
}

Vector3 VehicleAI::PointAhead(const RoutePoints& points, Vector3 position, float distance) const {
  const int n = static_cast<int>(points.size());
  // Start from the rider's place projected onto the leg it is riding.
  const Vector3 a = points[Wrap(currentWaypoint - 1, n)], b = points[currentWaypoint];
  const Vector3 ab = Flat(b - a);
  const float len2 = ab.sqrMagnitude();
  const float t = len2 > 1e-6f ? mathf::Clamp01(Vector3::Dot(Flat(position - a), ab) / len2) : 1.0f;
  Vector3 at = a + (b - a) * t;
  float left = distance;
  for (int k = 0, i = currentWaypoint; k < n; ++k, i = Wrap(i + 1, n)) {
    const float d = Flat(points[i] - at).magnitude();
    if (d >= left && d > 0) return at + (points[i] - at) * (left / d);
    left -= d;
    at = points[i];
  }
  return at;
}

const VehicleAI::Bend& VehicleAI::BendAt(const RoutePoints& points, int i) const {
  const int n = static_cast<int>(points.size());
  if (bends_.size() != points.size()) bends_.assign(points.size(), Bend{});
  Bend& bend = bends_[static_cast<std::size_t>(i)];
  const Vector3 before = points[Wrap(i - 1, n)], at = points[i], after = points[Wrap(i + 1, n)];
  if (SameBits(bend.before, before) && SameBits(bend.at, at) && SameBits(bend.after, after) &&
      SameBits(bend.grip, cornerGrip)) {
    return bend;
  }
  bend = {before, at, after, cornerGrip, 0, -1};
  const Vector3 in = Flat(at - before);
  const Vector3 out = Flat(after - at);
  const float li = in.magnitude(), lo = out.magnitude();
  bend.out = lo;
  if (li > 0.1f && lo > 0.1f) {
    const float turn = Vector3::Angle(in, out) * mathf::kDeg2Rad;
    if (turn > 0.02f) {
      const float radius = std::min(li, lo) / (2.0f * std::sin(0.5f * turn));
      bend.speed = std::sqrt(cornerGrip * radius);
    }
  }
  return bend;
}

// The speed at which the bends ahead can still be taken after braking, within a look of 200 m.
float VehicleAI::CornerSpeed(const RoutePoints& points, Vector3 position) const {
  const int n = static_cast<int>(points.size());
  float allowed = std::numeric_limits<float>::infinity();
  // The bend at the start of the leg being ridden counts at once: the rider is in it.
  const float toNext = Flat(points[currentWaypoint] - position).magnitude();
  float along = 0;
  for (int k = -1; k < n && k < 12 && along < 200.0f; ++k) {
    const Bend& bend = BendAt(points, Wrap(currentWaypoint + k, n));
    if (bend.speed >= 0) allowed = std::min(allowed, std::sqrt(bend.speed * bend.speed + 2.0f * braking * along));
    along = k < 0 ? toNext : along + bend.out;
  }
  return allowed;
}

void VehicleAI::FixedUpdate() {
  CarController* car = GetComponent<CarController>();
  if (!car || !car->isActiveAndEnabled()) return;
  WaypointContainer* route = waypointsContainer.get();
  RoutePoints& points = points_;
  points.Read(route);
  const int n = static_cast<int>(points.size());
  if (n < 2) {
    car->gasInput = car->brakeInput = car->steerInput = 0;
    return;
  }
  const Vector3 position = transform().position();
  if (!(route->handle() == route_)) {
    route_ = route->handle();
    currentWaypoint = NearestAhead(points, position);
  }
  currentWaypoint = Wrap(currentWaypoint, n);
  const float dt = Time::fixedDeltaTime();
  const float v = car->speed() / kToKmh;

  // Points reached, or passed (beyond the end of their leg), count as done.
  const float reach = std::max(5.0f, v * 0.35f);
  for (int k = 0; k < n; ++k) {
    const Vector3 a = points[Wrap(currentWaypoint - 1, n)], b = points[currentWaypoint];
    const Vector3 leg = Flat(b - a);
    const bool passed = leg.sqrMagnitude() > 1e-6f && Vector3::Dot(Flat(position - a), leg) >= leg.sqrMagnitude();
    if (Flat(b - position).magnitude() >= reach && !passed) break;
    currentWaypoint = Wrap(currentWaypoint + 1, n);
    if (currentWaypoint == 0) ++laps_;
  }

  // Knocked far off the route: rejoin it at the nearest point ahead.
  if (DistanceToSegment(position, points[Wrap(currentWaypoint - 1, n)], points[currentWaypoint]) > offRouteDistance) {
    currentWaypoint = NearestAhead(points, position);
  }
  // Stuck against something: back off for a moment, then head for the nearest point ahead.
  if (reversing_ > 0) {
    reversing_ -= dt;
  } else if (car->canControl && v < 0.5f && car->gasInput > 0.5f) {
    stuckFor_ += dt;
    if (stuckFor_ > stuckTime) {
      stuckFor_ = 0;
      reversing_ = 1.5f;
      currentWaypoint = NearestAhead(points, position);
    }
  } else {
    stuckFor_ = 0;
  }

  // Steer for a point on the route ahead, turning the front wheel as a bicycle needs to reach it.
  Vector3 target = PointAhead(points, position, lookAhead + v * 0.5f);
  if (dodging_ > 0) dodging_ -= dt;
  const float lane = laneOffset + (dodging_ > 0 ? dodgeSide_ * kDodgeWidth : 0.0f);
  if (lane != 0.0f) {
    const Vector3 along = Flat(points[currentWaypoint] - points[Wrap(currentWaypoint - 1, n)]).normalized();
    target += Vector3::Cross(Vector3::up(), along) * lane;
  }
  const Vector3 local = transform().InverseTransformDirection(Flat(target - position));
  const float alpha = std::atan2(local.x, local.z);
  const float distance = std::max(1.0f, Flat(target - position).magnitude());
  const float wheelbase = std::max(0.5f, car->settings.frontWheel.z - car->settings.rearWheel.z);
  const float wheelAngle = std::atan(2.0f * wheelbase * std::sin(alpha) / distance) * mathf::kRad2Deg;
  const float range = mathf::Lerp(car->settings.maxSteerAngle, car->settings.highSpeedSteerAngle,
                                  mathf::Clamp01(car->speed() / 200.0f));
  float steer = std::fabs(alpha) > 0.5f * mathf::kPi ? (alpha > 0 ? 1.0f : -1.0f)
                                                      : mathf::Clamp(wheelAngle / std::max(range, 0.1f), -1.0f, 1.0f);

  // Full throttle up to the top speed (the controller holds that); less before a bend.
  const float bend = CornerSpeed(points, position) * kToKmh;
  float gas = 1, brake = 0;
  if (bend < car->maxSpeed) {
    gas = mathf::Clamp01((bend - car->speed()) / 4.0f);
    brake = mathf::Clamp01((car->speed() - bend) / 6.0f);
  }
  // A bike ahead that this one is catching: ease off rather than ride into it.
  if (const Rigidbody* body = GetComponent<Rigidbody>(); body && reversing_ <= 0) {
    const Vector3 forward = Flat(transform().forward()).normalized();
    const float look = 4.0f + v * 0.8f;
    RaycastHit hit;
    if (Physics::RaycastExcept(*body, position + Vector3::up() * 0.7f, forward, look, &hit)) {
      if (const Rigidbody* other = hit.rigidbody()) {
        const float theirs = Vector3::Dot(other->velocity(), forward);
        if (theirs < 2.0f) {
          // Standing or fallen: go round it, slowly, on the side away from the road's edge.
          if (dodging_ <= 0) {
            dodging_ = 3.0f;
            dodgeSide_ = laneOffset > 0.5f ? -1.0f : 1.0f;
          }
          gas = std::min(gas, hit.distance > 2.5f ? 0.4f : 0.0f);
        } else if (v > theirs) {
          gas = 0;
          brake = std::max(brake, mathf::Clamp01((v - theirs) / 8.0f));
        }
      }
    }
  }
  if (reversing_ > 0) {
    // Backing up on full opposite lock swings the nose round towards the target.
    gas = 0;
    brake = 1;
    steer = alpha >= 0 ? -1.0f : 1.0f;
  }
  car->gasInput = gas;
  car->brakeInput = brake;
  car->steerInput = steer;
}

}  // namespace engine
