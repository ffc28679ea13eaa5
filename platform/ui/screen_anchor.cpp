/*
 * Moves the object by how much the HUD camera's half extents changed since it was last placed,
 * keeping moves made elsewhere.
 */
#include "platform/ui/screen_anchor.h"

#include "platform/engine/game_object.h"
#include "platform/ui/hud_camera.h"

namespace engine {

void ScreenAnchor::Awake() {
  const HudCamera* hud = gameObject().GetComponentInParent<HudCamera>();
  placedFor_ = hud ? hud->referenceHalfExtents() : Vector2{};
  LateUpdate();
}

void ScreenAnchor::LateUpdate() {
  const HudCamera* hud = gameObject().GetComponentInParent<HudCamera>();
  if (!hud) return;
  const Vector2 now = hud->halfExtents();
  if (now == placedFor_) return;
  const Vector3 at = transform().localPosition();
  // With anchor.x 1, a half width going from 640 to 800 moves x by 160.
  transform().SetLocalPosition({at.x + anchor.x * (now.x - placedFor_.x), at.y + anchor.y * (now.y - placedFor_.y), at.z});
  placedFor_ = now;
}

}  // namespace engine
