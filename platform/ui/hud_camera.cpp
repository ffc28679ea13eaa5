/*
 * Fits an orthographic camera to a fixed layout height: 720 pixels at 0.01 units give a half
 * height of 3.6.
 */
#include "platform/ui/hud_camera.h"

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace engine {

void HudCamera::Awake() {
  if (!GetComponent<Camera>()) gameObject().AddComponent<Camera>();
  Apply();
}

void HudCamera::Apply() {
  Camera* camera = GetComponent<Camera>();
  if (!camera) return;
  camera->orthographic = true;
  camera->clearFlags = CameraClearFlags::Depth;
  // With a non-positive setting the camera keeps the size it had.
  if (nativeHeight > 0 && unitsPerPixel > 0) camera->orthographicSize = halfExtents().y;
}

float HudCamera::scale() const {
  // A 1080-pixel-high screen with nativeHeight 720 gives 1.5.
  return nativeHeight > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(nativeHeight) : 1.0f;
}

Vector2 HudCamera::halfExtents() const {
  const float halfHeight = static_cast<float>(nativeHeight) * unitsPerPixel * 0.5f;
  return {halfHeight * Camera::aspect(), halfHeight};
}

}  // namespace engine
