#pragma once
// A computer rider's driver: rides its CarController along the route of a WaypointContainer,
// point after point, round and round; slows before bends it cannot take at full speed; and
// when it is stuck or far off the route, heads for the nearest point ahead.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class CarController;
class Transform;
class WaypointContainer;

class VehicleAI final : public Behaviour {
 public:
  Ref<WaypointContainer> waypointsContainer;  // the route; with none the rider lets go of the throttle
  int currentWaypoint = 0;       // index of the point being approached
  float lookAhead = 8.0f;        // metres of route ahead it steers towards at rest (more when faster)
  float cornerGrip = 7.0f;       // m/s^2 of sideways pull it allows itself in a bend
  float braking = 6.0f;          // m/s^2 it plans to brake with before a bend
  float stuckTime = 2.0f;        // seconds at a standstill, throttle open, before it backs off
  float offRouteDistance = 25.0f;  // metres from the route beyond which it rejoins at the nearest point ahead
  // Metres to the right of the route (as it runs) that the rider keeps to: riders given lanes of
  // their own spread over the road instead of queueing on one line.
  float laneOffset = 0.0f;

  // Times it has passed the route's first point since it started.
  int laps() const { return laps_; }

  void FixedUpdate() override;
  void OnDisable() override;  // lets go of the controls

 private:
  // The route's points this step; each position is read from its transform when first asked
  // for, as a step reads only a few points of a long route.
  class RoutePoints {
   public:
    void Read(const WaypointContainer* route);
    std::size_t size() const { return points_.size(); }
    Vector3 operator[](int i) const;

   private:
    std::vector<const Transform*> points_;
    mutable std::vector<Vector3> positions_;
    mutable std::vector<unsigned char> known_;
  };

  static int NearestAhead(const RoutePoints& points, Vector3 position);
  Vector3 PointAhead(const RoutePoints& points, Vector3 position, float distance) const;
  float CornerSpeed(const RoutePoints& points, Vector3 position) const;  // m/s
  // The bend at a route point: what CornerSpeed works out from the point and its two neighbours,
  // kept while they stand where they stood (a rider looks at the same dozen bends for seconds).
  struct Bend {
    Vector3 before, at, after;  // the points it was worked out from
    float grip = 0;             // and the cornerGrip
    float out = 0;              // metres (flat) to the next point
    float speed = -1;           // m/s the bend can be taken at; negative: no bend
  };
  const Bend& BendAt(const RoutePoints& points, int i) const;

  Handle route_;  // the container the index belongs to
  float stuckFor_ = 0;
  float dodging_ = 0;     // seconds left of going round a standing bike
  float dodgeSide_ = 1;   // +1 right, -1 left
  float reversing_ = 0;
  RoutePoints points_;  // kept for its storage
  mutable std::vector<Bend> bends_;  // by route point
  int laps_ = 0;
};

}  // namespace engine
