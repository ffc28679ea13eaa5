#include "race/stand_on_road.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/bikekit/bike_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/waypoint_container.h"
#include "race/play.h"

using namespace engine;

namespace race {
namespace {

// Metres above the bike the rays start (over the walls' tops, under anything built over the
// road) and below it they reach, and between the places tried on the way to the route.
constexpr float kAbove = 2.5f;
constexpr float kBelow = 4;
constexpr float kStep = 0.25f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// The road's height under at, when the first thing a ray down meets there is the road.
std::optional<float> RoadUnder(const Rigidbody& bike, Vector3 at) {
  RaycastHit hit;
  if (!Physics::RaycastExcept(bike, at + Vector3::up() * kAbove, -Vector3::up(), kAbove + kBelow, &hit)) return std::nullopt;
  const Collider* collider = hit.collider.get();
  if (!collider || !collider->CompareTag("roads")) return std::nullopt;
  return hit.point.y;
}

// The road's height under a bike standing at at, when the road spans it from side to side.
std::optional<float> RoadSpanning(const Rigidbody& bike, Vector3 at, Vector3 across) {
  const std::optional<float> middle = RoadUnder(bike, at);
  if (!middle || !RoadUnder(bike, at + across * kBikeHalfWidth) || !RoadUnder(bike, at - across * kBikeHalfWidth)) {
    return std::nullopt;
  }
  return middle;
}

// The point of the route's line nearest to at, measured across the ground.
std::optional<Vector3> NearestOnRoute(const std::vector<Vector3>& points, Vector3 at) {
  std::optional<Vector3> nearest;
  float best = std::numeric_limits<float>::infinity();
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 a = points[i], b = points[(i + 1) % n];
    const Vector3 leg = Flat(b - a);
    const float length2 = leg.sqrMagnitude();
    const float t = length2 > 1e-6f ? mathf::Clamp01(Vector3::Dot(Flat(at - a), leg) / length2) : 0.0f;
    const Vector3 p = a + (b - a) * t;
    const float d = Flat(p - at).sqrMagnitude();
    if (d < best) best = d, nearest = p;
  }
  return nearest;
}

}  // namespace

bool StandOnRoad(BikePhysics& bike) {
  Rigidbody* body = bike.GetComponent<Rigidbody>();
  const play* race = play::playScript.get();
  const WaypointContainer* route = race ? race->RidersRoute() : nullptr;
  if (!body || !route) return false;
  const Vector3 at = bike.transform().position();
  const Vector3 across = Quaternion::Euler(0, bike.transform().eulerAngles().y, 0) * Vector3::right();
  if (RoadSpanning(*body, at, across)) return false;

  const std::optional<Vector3> target = NearestOnRoute(route->Points(), at);
  if (!target) return false;
  const Vector3 toRoute = Flat(*target - at);
  const float distance = toRoute.magnitude();
  const Vector3 step = distance > 0 ? toRoute / distance : Vector3::zero();
  for (float d = kStep; d < distance + kStep; d += kStep) {
    const Vector3 place = d < distance ? at + step * d : Vector3{target->x, at.y, target->z};
    if (const std::optional<float> road = RoadSpanning(*body, place, across)) {
      body->SetVelocity(Vector3::zero());
      body->SetAngularVelocity(Vector3::zero());
      body->MovePosition({place.x, *road + BikeDrive::RideHeight(bike.settings), place.z});
      return true;
    }
  }
  return false;
}

}  // namespace race
