#pragma once
// What a component sees of a pointer (a finger or the mouse), and the calls it can take.
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"

namespace engine {

class GameObject;

// Touches use their finger id; the mouse's left button uses this one.
inline constexpr int kMousePointerId = -1;

// One pointer event, valid for the call it is handed to.
struct PointerEvent {
  int pointerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 pressPosition;  // where this pointer went down, screen pixels
  // Where the pointer's ray, through the pressing camera, meets the plane of the box pressed
  // (world units): the hit point on a press, the dragged point afterwards.
  Vector3 worldPosition;
  Ref<GameObject> pressed;  // the object that took the press (receives the release)
  Ref<Camera> camera;       // the camera the press went through
};

// Implemented by behaviours that take pointer calls. The calls go to the object under the
// pointer (or its nearest ancestor with a handler), and only to enabled handlers on active
// objects. A release goes to the object that took the press wherever the pointer is; a click
// follows a release over that same object.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  // The pointer moved while it holds this object pressed.
  virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
};

}  // namespace engine
