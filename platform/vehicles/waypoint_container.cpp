/*
 * Rebuilds the route from live transforms at each call.
 */
#include "platform/vehicles/waypoint_container.h"

#include "platform/engine/transform.h"

namespace engine {

std::vector<Vector3> WaypointContainer::Points() const {
  std::vector<Vector3> out;
  if (!waypoints.empty()) {
    out.reserve(waypoints.size());
    for (const Ref<Transform>& point : waypoints) {
      if (Transform* t = point.get()) out.push_back(t->position());
    }
    // Returned even if every listed entry is gone: a non-empty list never falls back to the
    // children.
    return out;
  }
  for (Transform* child : transform().children()) {
    if (child->alive()) out.push_back(child->position());
  }
  return out;
}

}  // namespace engine
