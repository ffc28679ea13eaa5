#include "platform/vehicles/waypoint_container.h"

#include "platform/engine/transform.h"

namespace engine {
namespace {

// Calls take(transform) for each live point of the route, in order.
template <class Take>
void ForEachPoint(const WaypointContainer& route, Take&& take) {
  if (!route.waypoints.empty()) {
    for (const Ref<Transform>& point : route.waypoints) {
      if (const Transform* t = point.get()) take(*t);
    }
    return;
  }
  for (const Transform* child : route.transform().children()) {
    if (child->alive()) take(*child);
  }
}

}  // namespace

std::vector<Vector3> WaypointContainer::Points() const {
  std::vector<Vector3> out;
  Points(out);
  return out;
}

void WaypointContainer::Points(std::vector<Vector3>& out) const {
  out.clear();
  ForEachPoint(*this, [&out](const Transform& t) { out.push_back(t.position()); });
}

void WaypointContainer::PointTransforms(std::vector<const Transform*>& out) const {
  out.clear();
  ForEachPoint(*this, [&out](const Transform& t) { out.push_back(&t); });
}

}  // namespace engine
