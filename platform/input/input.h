#pragma once
// Input as components read it: the current engine's InputSystem for this frame. With no engine
// or no input system every key and button reads released and there are no touches.
#include "platform/engine/math.h"
#include "platform/input/input_system.h"
#include "platform/input/key_code.h"

namespace engine {

class Input {
 public:
  // Held this frame.
  static bool GetKey(KeyCode key);
  // Went down, or up, during this frame (since the start of the frame).
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Touches this frame, in the order they began; a touch stays listed in the frame it ends in.
  static int touchCount();
  // Throws std::out_of_range unless 0 <= index < touchCount(). A copy: it does not follow the finger.
  static Touch GetTouch(int index);

  // Screen pixels, origin bottom-left, z 0: where the mouse was last seen.
  static Vector3 mousePosition();
  // Buttons 0 left, 1 right, 2 middle; other numbers read false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
};

}  // namespace engine
