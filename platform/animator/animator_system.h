#pragma once
// Runs every live animator of an engine once per frame, in the Animators phase, in the order
// they were created (see Animator for what one frame does).
#include <vector>

#include "platform/engine/engine.h"

namespace engine {

class Animator;

class AnimatorSystem final : public EngineService, public FrameSystem {
 public:
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem() override;

  // Runs animator from the next Animators phase until it is destroyed. Adding twice is harmless.
  void Add(Animator& animator);
  void RunPhase(FramePhase phase, float dt) override;

 private:
  Engine& engine_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
