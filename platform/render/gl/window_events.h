#pragma once
// What the window hands the input layer: keys, typed text, the mouse and fingers. Positions are
// screen pixels of the drawable area with the origin at the bottom-left corner (as Camera's screen
// points count them), already flipped and scaled from the window's own coordinates. Calls come
// from the window's event poll at the start of a frame, on the main thread.
#include <cstdint>
#include <string_view>

#include "platform/engine/math.h"

namespace engine {

enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Enter, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

enum class MouseButton { Left, Right, Middle };
enum class FingerPhase { Began, Moved, Ended };

class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // A key went down (repeat: held down, the system repeating it) or up.
  virtual void OnKey(Key /*key*/, bool /*down*/, bool /*repeat*/) {}
  // Text typed, UTF-8; the view is valid during the call only.
  virtual void OnText(std::string_view /*utf8*/) {}
  virtual void OnMouseButton(MouseButton /*button*/, bool /*down*/, Vector2 /*position*/) {}
  virtual void OnMouseMove(Vector2 /*position*/) {}
  // Wheel notches; +y is away from the user.
  virtual void OnMouseWheel(Vector2 /*delta*/) {}
  // A finger, by an id that stays the same from Began to Ended. Touches do not also arrive as mouse events.
  virtual void OnTouch(std::int64_t /*fingerId*/, FingerPhase /*phase*/, Vector2 /*position*/) {}
};

}  // namespace engine
