#pragma once
// The drawing seam: a frame system that polls its window before each frame and draws the
// cameras of the loaded scenes in the draw phase. The app picks the backend (GlRenderer, or
// NullRenderer for headless runs); nothing else knows which one runs.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace engine {

// RGBA pixels, four bytes each, rows from the top down.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class Renderer : public FrameSystem {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // Leaves the engine it was installed in, if that engine still runs.
  ~Renderer() override;

  // Runs in engine's BeforeFrame and Draw phases from now on (once; a second engine moves it).
  void Install(Engine& engine);
  void Uninstall();

  // Writes the next drawn frame to a PNG file at path (the caller's own choice of file). Returns
  // false when this backend draws no pixels.
  virtual bool RequestScreenshot(std::string path) = 0;

 private:
  Engine* engine_ = nullptr;  // checked against the running engine before use
};

}  // namespace engine
