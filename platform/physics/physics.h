#pragma once
// Queries and settings of the current engine's physics world.
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Collider;
class Rigidbody;

// Every layer but Ignore Raycast.
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr int kAllLayers = ~0;

struct RaycastHit {
  Vector3 point;        // world, metres
  Vector3 normal;       // world unit vector of the surface hit
  float distance = 0;   // metres from the ray's origin
  Ref<Collider> collider;
  // The body of the collider hit, or null; valid for the current frame.
  Rigidbody* rigidbody() const;
  // The transform of the collider hit, or null; valid for the current frame.
  Transform* transform() const;
};

class Physics {
 public:
  // Metres per second squared; (0, -9.81, 0) unless set.
  static Vector3 gravity();
  static void SetGravity(Vector3 metresPerSecondSquared);

  // The nearest solid collider along the ray within maxDistance metres whose object's layer is in
  // layerMask (a bit per layer). Trigger colliders are never hit, nor a box, ball or capsule the
  // ray starts inside; a mesh is hit from either side. Fills hit when given (valid until it is
  // overwritten). The world is seen as of the last step, plus colliders added or changed since
  // (see SyncTransforms). False for a zero or non-finite direction.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
                      RaycastHit* hit = nullptr, int layerMask = kDefaultRaycastLayers);
  // The same, passing through the colliders of one body (a vehicle probing the ground under itself).
  static bool RaycastExcept(const Rigidbody& ignored, Vector3 origin, Vector3 direction, float maxDistance,
                            RaycastHit* hit = nullptr, int layerMask = kDefaultRaycastLayers);

  // The first solid collider a ball of radius metres touches as it moves maxDistance metres from
  // origin along direction, passing through ignored's colliders when given (the colliders Raycast
  // would hit). A collider the ball touches at origin is not hit. hit->point is where they touch,
  // hit->distance how far the ball's centre went. False for a zero or non-finite direction or a
  // radius that is not positive. Unlike Raycast it never brings the world up to date first
  // (colliders added, changed or moved by code since the last step may not be seen yet), so it
  // never changes what the simulation does: cameras and effects may call it freely.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit* hit = nullptr,
                         int layerMask = kDefaultRaycastLayers, const Rigidbody* ignored = nullptr);

  // Brings the world up to date with transforms moved by code since the last step (each step
  // does this by itself).
  static void SyncTransforms();
};

}  // namespace engine
