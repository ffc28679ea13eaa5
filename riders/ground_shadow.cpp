#include "riders/ground_shadow.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"
#include "platform/render/scene/blob_shadow.h"

using namespace engine;

namespace {

constexpr Vector3 kDown{0, -1, 0};
constexpr int kMostBodiesBelow = 8;  // a pile of thrown riders and bikes
constexpr float kStepPast = 0.01f;   // metres: on into the body just hit, which a cast from inside misses
constexpr float kProbe = 0.05f;      // metres: the radius of the ball dropped to find the ground

}  // namespace

void GroundShadow::Start() {
  if (const auto* blob = GetComponent<BlobShadow>()) opacity_ = blob->opacity, drop_ = blob->drop;
}

bool GroundShadow::Seated() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    const auto* outer = t->gameObject().GetComponent<BlobShadow>();
    if (outer && outer->enabled()) return true;
  }
  return false;
}

void GroundShadow::LateUpdate() {
  auto* blob = GetComponent<BlobShadow>();
  if (!blob) return;
  if (Seated()) {
    blob->opacity = opacity_, blob->drop = drop_;
    return;
  }
  const float range = std::max(reach, drop_ + 0.1f);
  const Vector3 start = transform().position();
  Vector3 from = start;
  RaycastHit hit;
  for (int i = 0;; ++i) {
    // A sphere cast, not a ray: it leaves the physics world as it finds it.
    const float left = range - (start.y - from.y);
    if (i == kMostBodiesBelow || left <= 0 || !Physics::SphereCast(from, kProbe, kDown, left, &hit)) {
      blob->opacity = 0;
      return;
    }
    if (!hit.rigidbody()) break;
    from = hit.point + kDown * kStepPast;
  }
  const float fallen = start.y - hit.point.y;
  blob->drop = fallen;
  blob->opacity = opacity_ * std::clamp((range - fallen) / (range - drop_), 0.0f, 1.0f);
}
