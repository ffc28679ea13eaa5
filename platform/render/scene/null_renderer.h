#pragma once
// The renderer of headless runs (tests, servers, benchmarks of the simulation): it draws nothing
// and costs nothing.
#include <string>

#include "platform/render/scene/renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  void RunPhase(FramePhase, float) override {}
  // Always false: there are no pixels to write.
  bool RequestScreenshot(std::string) override { return false; }
};

}  // namespace engine
