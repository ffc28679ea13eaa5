/*
 * Eases the camera toward a point behind or ahead of the target, then aims it; Snap skips the
 * easing.
 */
#include "platform/bikekit/bike_camera.h"

#include <cmath>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace engine {

void BikeCamera::Snap() { Place(1.0f); }

void BikeCamera::LateUpdate() {
  const float rate = std::isfinite(followRate) ? followRate : 0.0f;
  // Exponential, so the frame rate does not change the pace: rate 6 over 0.02 s closes about 11%
  // of the gap.
  Place(rate > 0 ? 1.0f - std::exp(-rate * Time::deltaTime()) : 1.0f);
}

void BikeCamera::Place(float blend) {
  Transform* t = target.get();
  if (!t) return;
  // The heading only: the camera does not roll or pitch with the bike's lean and bumps.
  Vector3 heading = t->forward();
  heading.y = 0;
  // A target pointing straight up or down leaves no flat heading to normalize.
  heading = heading.sqrMagnitude() > 1e-8f ? heading.normalized() : Vector3::forward();
  if (reverseView) heading = -heading;
  const Vector3 focus = t->position() + Vector3::up() * lookHeight;
  const Vector3 wanted = t->position() - heading * distance + Vector3::up() * height;
  Transform& self = transform();
  self.SetPosition(Vector3::Lerp(self.position(), wanted, blend));
  self.LookAt(focus);
}

}  // namespace engine
