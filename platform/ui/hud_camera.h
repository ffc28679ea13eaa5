#pragma once
// Sets the camera on its object up for the HUD: orthographic, clearing depth only, showing
// nativeHeight pixels of the layout at unitsPerPixel world units each, whatever the screen's
// size (the width follows the screen's shape). The layout's origin is the centre of the screen.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Camera;

class HudCamera : public Behaviour {
 public:
  // Set by the scene, read when the component wakes and by Apply.
  int nativeHeight = 720;      // layout pixels from the bottom to the top of the screen
  float unitsPerPixel = 0.01f; // world units per layout pixel

  // Adds a Camera to the object if it has none, then applies the settings.
  void Awake() override;
  // Applies the settings to the object's camera again (after they change); no camera, no change.
  void Apply();
  // Screen pixels per layout pixel at the current screen height.
  float scale() const;
  // Half the width and half the height of the view, world units, at the current screen shape:
  // where scenes anchor things to the screen's edges.
  Vector2 halfExtents() const;
};

}  // namespace engine
