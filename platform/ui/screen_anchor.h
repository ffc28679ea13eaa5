#pragma once
// Keeps its object with the edge or corner of the screen it belongs to. The scene lays the object
// out for the reference layout of the HudCamera above it (1280 x 720); where the view is larger
// (another screen shape, a live resize, fullscreen), the object moves by anchor times what the
// view's half extents exceed the reference's by. anchor is -1 (left, bottom), 0 (centre) or 1
// (right, top) on each axis, or anything between. A child of the HUD camera that a tween moves
// along one axis anchors on the other only.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class ScreenAnchor : public Behaviour {
 public:
  Vector2 anchor{0, 0};  // set by the scene

  void Awake() override;
  void LateUpdate() override;

 private:
  Vector2 placedFor_{};  // the view's half extents the object's position stands for
};

}  // namespace engine
