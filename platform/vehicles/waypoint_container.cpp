#include "platform/vehicles/waypoint_container.h"

#include "platform/engine/transform.h"

namespace engine {

std::vector<Vector3> WaypointContainer::Points() const {
  std::vector<Vector3> out;
  Points(out);
  return out;
}

void WaypointContainer::Points(std::vector<Vector3>& out) const {
  out.clear();
  if (!waypoints.empty()) {
    out.reserve(waypoints.size());
    for (const Ref<Transform>& point : waypoints) {
      if (Transform* t = point.get()) out.push_back(t->position());
    }
    return;
  }
  for (Transform* child : transform().children()) {
    if (child->alive()) out.push_back(child->position());
  }
}

}  // namespace engine
