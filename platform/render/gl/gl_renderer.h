#pragma once
// The desktop renderer: an SDL2 window with an OpenGL 3.3 core context. Before each frame it
// polls the window (input to the input layer, close -> Engine::RequestQuit, size -> Screen,
// minimise and focus -> the app's callbacks); in the draw phase it draws every enabled camera
// of the loaded scenes and shows the frame, unless the frame would look exactly as the one on
// screen (a still menu): then it draws nothing, and redraws only once a second.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/gl/frame_scene.h"
#include "platform/render/gl/frame_signature.h"
#include "platform/render/gl/window.h"
#include "platform/render/gl/window_events.h"
#include "platform/render/scene/renderer.h"

namespace engine {

class GlSceneRenderer;

class GlRenderer final : public Renderer {
 public:
  // Opens the window and builds the drawing pipeline; null, with the reason in error, when no GL
  // 3.3 context can be made (no display and no EGL, a driver too old).
  static std::unique_ptr<GlRenderer> Create(const WindowSettings& settings, std::string& error);
  ~GlRenderer() override;

  // Where input goes (null: nowhere). It must outlive this renderer or be replaced first.
  void SetInput(WindowEvents* input) { input_ = input; }
  // true when the window is minimised or loses focus, false when it is back (the app wires this to
  // Engine::NotifyApplicationPause).
  std::function<void(bool paused)> onPauseChanged;
  std::function<void(bool focused)> onFocusChanged;

  void RunPhase(FramePhase phase, float dt) override;
  // What the before-frame phase does: handles the window's events.
  void PollWindow();
  // Draws the running engine's cameras into the back buffer (cleared to black with no engine).
  void Render();
  // Render, when the picture would differ from the one last drawn, the window system spoiled it
  // or it is a second old; true when it drew.
  bool RenderIfChanged();
  // The frame last drawn, read back before Present: rows top-down, alpha 255. Pixels of the
  // drawable area.
  PixelBuffer ReadPixels() const;
  // Shows the frame drawn.
  void Present();
  // Waits until the GPU has finished every command (benchmarks).
  void Finish();
  bool RequestScreenshot(std::string path) override;

  Window& window() { return *window_; }
  int width() const { return window_->drawableWidth(); }
  int height() const { return window_->drawableHeight(); }
  // Draw calls of the last Render, and the mesh triangles they submitted.
  int drawCalls() const;
  int meshTriangles() const;

 private:
  GlRenderer(std::unique_ptr<Window> window, std::unique_ptr<GlSceneRenderer> scene);
  void Gather();
  void DrawGathered();

  std::unique_ptr<Window> window_;
  std::unique_ptr<GlSceneRenderer> sceneRenderer_;  // before the window goes: it needs the context
  FrameScene frame_;
  FrameSignature drawn_, next_;  // of the picture last drawn, of the one gathered
  std::chrono::steady_clock::time_point drawnAt_;
  WindowEvents* input_ = nullptr;
  std::string screenshotPath_;
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace engine
