#pragma once
// A box in its object's local XY plane that pointers can hit. The widgets that take pointers
// derive from it; a scene can also add it alone to give a handler an area.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/ray.h"

namespace engine {

class PointerTarget : public Behaviour {
 public:
  // Joins the current engine's list of pointer targets, which the event system reads.
  PointerTarget();

  Vector2 size{1, 1};    // local units (the object's scale applies)
  Vector2 center{0, 0};  // local units
  int sortingOrder = 0;  // under one camera a higher order wins before distance counts

  // Whether pointers can hit this box now: enabled on an active object (widgets add their own rules).
  virtual bool AcceptsPointer() const { return isActiveAndEnabled(); }

  // Where ray meets the box: distance along the ray (world units, >= 0) and the world point.
  // False when it misses, runs parallel to the box or the box has no area (a zero scale).
  bool Raycast(const Ray& ray, float& distance, Vector3& point) const;
  // Where ray meets the plane of the box, inside the box or not; false when parallel or behind.
  bool IntersectPlane(const Ray& ray, Vector3& point) const;
  // The centre of the box, world units.
  Vector3 worldCenter() const;
};

}  // namespace engine
