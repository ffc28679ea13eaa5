#pragma once
// Sets the camera on its object up as a UI layer: orthographic, clearing depth only, so the 3D
// view stays behind it. The view always holds the whole reference layout of nativeWidth x
// nativeHeight pixels at unitsPerPixel world units each (it scales by the screen's shorter side
// relative to that shape) and grows along the other side: a 4:3 screen shows more above and
// below, a 21:9 one more to the sides. The layout's origin is the centre of the screen. The view
// follows the screen's size every frame, so a window resized live keeps the layout whole.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Camera;

class HudCamera : public Behaviour {
 public:
  // Set by the scene, read when the component wakes and by Apply.
  int nativeWidth = 1280;      // the reference layout, pixels
  int nativeHeight = 720;
  float unitsPerPixel = 0.01f; // world units per layout pixel

  // Adds a Camera to the object if it has none, then applies the settings.
  void Awake() override;
  // Follows a change of the screen's size.
  void LateUpdate() override;
  // Applies the settings to the object's camera again (after they change); no camera, no change.
  void Apply();
  // Screen pixels per layout pixel at the current screen size.
  float scale() const;
  // Half the width and half the height of the view, world units, at the current screen shape:
  // where scenes anchor things to the screen's edges. Never smaller than the reference layout's.
  Vector2 halfExtents() const;
  // Half the reference layout, world units.
  Vector2 referenceHalfExtents() const;

 private:
  int appliedWidth_ = 0, appliedHeight_ = 0;  // the screen size Apply last saw
};

}  // namespace engine
