/*
 * Runs a frame from window events to the picture shown. The before-frame phase polls the window
 * and passes on size, quit, focus and pause; the draw phase gathers the scene, takes its signature
 * and draws when that differs from the last picture's, when the window was exposed or when a
 * second has passed. The gathered scene holds borrowed pointers, so it is emptied in the same
 * call, drawn or not. A requested screenshot forces a drawing and is read back before the swap.
 */
#include "platform/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/log.h"
#include "platform/render/gl/gl_scene_renderer.h"
#include "platform/render/gl/png_codec.h"
#include "platform/render/screen.h"
#include "platform/render/scene/sprite_collection.h"

namespace engine {
namespace {

// A software rasteriser (Mesa's llvmpipe) allocates and frees megabytes of vertex and bin
// buffers every frame. By default glibc hands the freed top of the heap back to the system each
// time, and the next frame faults every page in again: a fifth of the drawing thread's time.
// Keeping up to this much free heap avoids it; headless runs, which draw nothing, keep the default.
void KeepFreedHeapForTheNextFrame() {
#if defined(__GLIBC__)
  constexpr int kKeep = 64 << 20;
  mallopt(M_TRIM_THRESHOLD, kKeep);
  // Blocks below 32 MiB then come from the heap, where the trim threshold applies, instead of
  // separate mappings that are returned to the system on every free.
  mallopt(M_MMAP_THRESHOLD, kKeep / 2);  // glibc's own ceiling for the threshold it would adjust
#endif
}

const SpriteCollection* sprites() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindService<SpriteCollection>() : nullptr;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<Window> window = Window::Open(settings, error);
  if (!window) return nullptr;
  // The version is queried after the window opens because it needs a current context. It is major
  // times ten plus minor, so 33 is 3.3; OpenGL ES is refused whatever its number.
  if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
    error = "OpenGL 3.3 core is not available (got version " + std::to_string(epoxy_gl_version()) + ")";
    return nullptr;
  }
  auto scene = std::make_unique<GlSceneRenderer>();
  if (!scene->ok()) {
    error = "the renderer's shaders did not build (see the log)";
    return nullptr;
  }
  Screen::SetSize(window->drawableWidth(), window->drawableHeight());
  KeepFreedHeapForTheNextFrame();
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(window), std::move(scene)));
}

GlRenderer::GlRenderer(std::unique_ptr<Window> window, std::unique_ptr<GlSceneRenderer> scene)
    : window_(std::move(window)), sceneRenderer_(std::move(scene)) {}

GlRenderer::~GlRenderer() {
  Uninstall();
  // The GL objects must be deleted while window_, which holds their context, still exists.
  sceneRenderer_.reset();
}

void GlRenderer::RunPhase(FramePhase phase, float) {
  if (phase == FramePhase::BeforeFrame) {
    PollWindow();
  } else if (phase == FramePhase::Draw) {
    if (screenshotPath_.empty()) {
      if (RenderIfChanged()) Present();
      return;
    }
    // Drawn even if nothing changed: a swap leaves the back buffer undefined, so there may be no
    // earlier picture in it to read.
    Render();
    if (!PngCodec::Save(screenshotPath_, ReadPixels())) Log("screenshot not written: " + screenshotPath_);
    screenshotPath_.clear();
    Present();
  }
}

void GlRenderer::PollWindow() {
  window_->PollEvents(input_);
  Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
  if (window_->closeRequested()) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->RequestQuit();
  }
  // The callbacks run on changes only, and focus is reported before pause. The new state is stored
  // first, so a callback that polls again does not fire twice.
  if (window_->focused() != focused_) {
    focused_ = window_->focused();
    if (onFocusChanged) onFocusChanged(focused_);
  }
  const bool paused = window_->minimized() || !window_->focused();
  if (paused != paused_) {
    paused_ = paused;
    if (onPauseChanged) onPauseChanged(paused_);
  }
}

void GlRenderer::Gather() {
  Engine* engine = Engine::CurrentOrNull();
  if (engine) {
    frame_.Collect(*engine);
  } else {
    frame_ = FrameScene{};
  }
  next_.Of(frame_, sprites(), width(), height());
}

void GlRenderer::DrawGathered() {
  sceneRenderer_->Draw(frame_, sprites(), width(), height());
  frame_ = FrameScene{};  // its pointers die with the frame
  // drawn_ now describes the picture just made, and the old signature's storage is reused by the
  // next Gather.
  std::swap(drawn_, next_);
  drawnAt_ = std::chrono::steady_clock::now();
}

void GlRenderer::Render() {
  Gather();
  DrawGathered();
}

bool GlRenderer::RenderIfChanged() {
  constexpr auto kRefresh = std::chrono::seconds(1);  // heals a picture spoiled unannounced
  Gather();
  const bool exposed = window_->TakeExposed();
  // A signature with live particles equals none, itself included, so such frames are drawn every
  // time.
  if (!exposed && next_ == drawn_ && std::chrono::steady_clock::now() - drawnAt_ < kRefresh) {
    frame_ = FrameScene{};
    return false;
  }
  DrawGathered();
  return true;
}

PixelBuffer GlRenderer::ReadPixels() const {
  PixelBuffer picture;
  picture.width = width();
  picture.height = height();
  const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(picture.height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  picture.rgba.resize(bottomUp.size());
  for (int y = 0; y < picture.height; ++y) {
    // GL returns the bottom row first. With a height of 3, output row 0 comes from row 2, row 1
    // from row 1 and row 2 from row 0.
    const auto from = bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(picture.height - 1 - y));
    std::copy(from, from + static_cast<std::ptrdiff_t>(row), picture.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  }
  // Blending also changes the alpha stored in the framebuffer, which would make parts of the saved
  // picture translucent.
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  return picture;
}

void GlRenderer::Present() { window_->Swap(); }

void GlRenderer::Finish() { glFinish(); }

bool GlRenderer::RequestScreenshot(std::string path) {
  // Served by the next draw phase; a second request before then replaces the first. The result
  // says that the request was taken, not that a file was written.
  screenshotPath_ = std::move(path);
  return true;
}

int GlRenderer::drawCalls() const { return sceneRenderer_->drawCalls(); }
int GlRenderer::meshTriangles() const { return sceneRenderer_->meshTriangles(); }

}  // namespace engine
