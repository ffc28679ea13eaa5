#pragma once
// Where input comes from: the SDL window layer on a desktop, ScriptedInput in tests and
// headless runs. The input system asks the backend once per frame, at the start of the frame.
#include <vector>

#include "platform/engine/math.h"
#include "platform/input/key_code.h"

namespace engine {

// One thing that happened to a device. Positions are screen pixels, origin bottom-left (the
// window layer flips its top-left y). Touches are told apart by finger id.
struct InputEvent {
  enum class Type { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, MouseMove, MouseDown, MouseUp };
  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;  // key events
  int id = 0;                   // touches: the finger id; mouse buttons: 0 left, 1 right, 2 middle
  Vector2 position;             // touch and mouse events
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Appends, in the order they happened, the events since the previous call. A key held by the
  // system's auto-repeat should come as one KeyDown; touches the mouse synthesises should not come.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
