/*
 * Fits an orthographic camera to a fixed reference layout, whatever the screen's shape. Awake
 * makes sure a camera exists and applies the settings, and LateUpdate applies them again once the
 * screen size differs from the one last recorded.
 */
#include "platform/ui/hud_camera.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace engine {

void HudCamera::Awake() {
  if (!GetComponent<Camera>()) gameObject().AddComponent<Camera>();
  Apply();
}

void HudCamera::LateUpdate() {
  if (Screen::width() != appliedWidth_ || Screen::height() != appliedHeight_) Apply();
}

void HudCamera::Apply() {
  // Recorded before the camera check, so without a camera LateUpdate does not retry until the size
  // changes again.
  appliedWidth_ = Screen::width();
  appliedHeight_ = Screen::height();
  Camera* camera = GetComponent<Camera>();
  if (!camera) return;
  camera->orthographic = true;
  camera->clearFlags = CameraClearFlags::Depth;
  if (nativeWidth > 0 && nativeHeight > 0 && unitsPerPixel > 0) camera->orthographicSize = halfExtents().y;
}

float HudCamera::scale() const {
  if (nativeWidth <= 0 || nativeHeight <= 0) return 1.0f;
  // The smaller ratio keeps the whole layout on screen: 1280 x 720 on 1920 x 1440 gives min(1.5,
  // 2) = 1.5.
  return std::min(static_cast<float>(Screen::width()) / static_cast<float>(nativeWidth),
                  static_cast<float>(Screen::height()) / static_cast<float>(nativeHeight));
}

Vector2 HudCamera::referenceHalfExtents() const {
  return {static_cast<float>(nativeWidth) * unitsPerPixel * 0.5f, static_cast<float>(nativeHeight) * unitsPerPixel * 0.5f};
}

Vector2 HudCamera::halfExtents() const {
  // The smallest view of the screen's shape that holds the whole reference layout.
  const Vector2 reference = referenceHalfExtents();
  const float aspect = Camera::aspect();
  // With the default half extents 6.4 x 3.6, a 21:9 screen gives 3.6 * 2.33 = 8.4, wide enough, so
  // the result is (8.4, 3.6). At 4:3 it gives only 4.8, so the width is held and the height grows:
  // (6.4, 4.8).
  if (reference.y <= 0 || aspect * reference.y >= reference.x) return {reference.y * aspect, reference.y};
  return {reference.x, reference.x / aspect};
}

}  // namespace engine
