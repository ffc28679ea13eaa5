#pragma once
// An ordered route for the computer riders: its listed points, or else its children in order.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Transform;

class WaypointContainer final : public Behaviour {
 public:
  // The route in riding order; destroyed entries are skipped. Empty: the children of this object.
  std::vector<Ref<Transform>> waypoints;

  // World positions of the route's points now, in order (a copy: valid as long as it is kept).
  std::vector<Vector3> Points() const;
  // The same into out, whose storage is reused (for callers that ask every step).
  void Points(std::vector<Vector3>& out) const;
  // The route's points themselves, in the same order, into out (storage reused): for callers
  // that read only a few positions of a long route. Valid until a point is destroyed.
  void PointTransforms(std::vector<const Transform*>& out) const;

 private:
  // The live points as last found, kept while nothing they were found from changed: the
  // listed points (their handles), the children, and the count of objects destroyed.
  const std::vector<const Transform*>& Live() const;

  mutable std::vector<const Transform*> live_;
  mutable std::vector<Handle> fromList_;
  mutable std::vector<Transform*> fromChildren_;
  mutable std::uint64_t fromDestroyed_ = ~std::uint64_t{0};
};

}  // namespace engine
