#pragma once
// A half-line in world space, as cameras cast them through screen points.
#include "platform/engine/math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length when made by a camera
  // The point distance world units along the ray.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
