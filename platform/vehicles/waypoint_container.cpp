/*
 * Turns the listed points, or the children when the list is empty, into a cached vector of live
 * transforms, which the public getters read through Live.
 */
#include "platform/vehicles/waypoint_container.h"

#include <algorithm>

#include "platform/engine/destroyed_count.h"
#include "platform/engine/transform.h"

namespace engine {

const std::vector<const Transform*>& WaypointContainer::Live() const {
  const auto sameList = [this] {
    return std::equal(waypoints.begin(), waypoints.end(), fromList_.begin(), fromList_.end(),
                      [](const Ref<Transform>& point, Handle from) { return point.handle() == from; });
  };
  // Decided by the list's length, not by what is alive in it: a list of destroyed points gives an
  // empty route, not the children.
  const bool fromChildren = waypoints.empty();
  // The destroyed count catches a point that died while the lists stayed the same; without it
  // live_ could hand out a dead pointer.
  if (fromDestroyed_ == DestroyedCount() && sameList() && (!fromChildren || fromChildren_ == transform().children())) {
    return live_;
  }
  fromDestroyed_ = DestroyedCount();
  fromList_.clear();
  for (const Ref<Transform>& point : waypoints) fromList_.push_back(point.handle());
  fromChildren_.clear();
  live_.clear();
  if (!fromChildren) {
    for (const Ref<Transform>& point : waypoints) {
      if (const Transform* t = point.get()) live_.push_back(t);
    }
    return live_;
  }
  fromChildren_ = transform().children();
  for (const Transform* child : fromChildren_) {
    if (child->alive()) live_.push_back(child);
  }
  return live_;
}

std::vector<Vector3> WaypointContainer::Points() const {
  std::vector<Vector3> out;
  Points(out);
  return out;
}

void WaypointContainer::Points(std::vector<Vector3>& out) const {
  out.clear();
  for (const Transform* t : Live()) out.push_back(t->position());
}

// Copies the pointers, so a later rebuild of live_ leaves out unchanged.
void WaypointContainer::PointTransforms(std::vector<const Transform*>& out) const { out = Live(); }

}  // namespace engine
