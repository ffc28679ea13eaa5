/*
 * Holds references to animators and advances the live ones when the engine runs the Animators
 * phase. The constructor registers with the engine and the destructor unregisters.
 */
#include "platform/animator/animator_system.h"

#include <algorithm>

#include "platform/animator/animator.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) { engine_.AddSystem(FramePhase::Animators, *this); }

AnimatorSystem::~AnimatorSystem() { engine_.RemoveSystem(*this); }

void AnimatorSystem::Add(Animator& animator) {
  for (const Ref<Animator>& ref : animators_) {
    if (ref == &animator) return;
  }
  animators_.emplace_back(animator);
}

void AnimatorSystem::RunPhase(FramePhase phase, float dt) {
  if (phase != FramePhase::Animators) return;
  // By index over this frame's count: animators made by an event wait for the next frame.
  const std::size_t count = animators_.size();
  // Add may reallocate the list while Advance runs; an index survives that, an iterator would not.
  for (std::size_t i = 0; i < count; ++i) {
    if (Animator* animator = animators_[i].get()) {
      engine_.Guard(*animator, "animator update", [animator, dt] { animator->Advance(dt); });
    }
  }
  // Dropping empty references only after the loop keeps its indices valid.
  std::erase_if(animators_, [](const Ref<Animator>& ref) { return !ref; });
}

}  // namespace engine
