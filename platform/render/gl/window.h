#pragma once
// The desktop window and its OpenGL 3.3 core context (SDL2). With no display, SDL's offscreen
// (EGL) driver still gives a context, so this works on servers and in tests.
#include <memory>
#include <string>

#include "platform/render/gl/window_events.h"

namespace engine {

struct WindowSettings {
  std::string title = "Nine Riders";
  int width = 1280;   // window units; clamped to at least 1
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;  // desktop fullscreen
  bool vsync = true;
  std::string videoDriver;  // empty: SDL's own choice (e.g. "offscreen" to force drawing without a display)
};

class Window {
 public:
  // Opens the window and makes its context current; null when no context can be made, with the
  // reason in error.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event: input goes to input (may be null), F11 toggles fullscreen, and
  // the state below is brought up to date.
  void PollEvents(WindowEvents* input);
  // Shows the frame drawn since the last call.
  void Swap();
  void SetFullscreen(bool fullscreen);

  // Pixels of the drawable area (more than the window size on high-density screens).
  int drawableWidth() const;
  int drawableHeight() const;
  bool fullscreen() const;
  // The user asked to close the window (it stays open until destroyed).
  bool closeRequested() const;
  bool minimized() const;
  bool focused() const;
  // Whether the window system spoiled part of the shown picture since the last call (the window
  // was uncovered, moved onto the screen...): it must be drawn again.
  bool TakeExposed();
  // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
  std::string videoDriver() const;

 private:
  struct State;
  explicit Window(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
