/*
 * Projects two opposite corners of the box through the HUD camera and writes their screen
 * rectangle, as fractions of the screen, to this object's camera.
 */
#include "platform/ui/viewport_on_hud.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/hud_camera.h"

namespace engine {

void ViewportOnHud::OnEnable() { LateUpdate(); }

void ViewportOnHud::LateUpdate() {
  Camera* camera = GetComponent<Camera>();
  const GameObject* shown = box.get();
  const HudCamera* hud = shown ? shown->GetComponentInParent<HudCamera>() : nullptr;
  const Camera* hudCamera = hud ? hud->GetComponent<Camera>() : nullptr;
  if (!camera || !hudCamera) return;
  const Transform& t = shown->transform();
  const Vector3 a = hudCamera->WorldToScreenPoint(t.TransformPoint({-size.x / 2, -size.y / 2, 0}));
  const Vector3 b = hudCamera->WorldToScreenPoint(t.TransformPoint({size.x / 2, size.y / 2, 0}));
  const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  // min and abs keep the rect right when a mirrored box swaps the corners: corners at x 960 and
  // 320 on a 1280 wide screen give x 0.25, width 0.5.
  camera->rect = {std::min(a.x, b.x) / width, std::min(a.y, b.y) / height, std::abs(b.x - a.x) / width,
                  std::abs(b.y - a.y) / height};
}

}  // namespace engine
