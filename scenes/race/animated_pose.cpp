/*
 * Poses parts by code from the animator's current state. Hold and Swing register parts and peaks
 * beforehand; LateUpdate then rewrites each living part every frame while the animator is active.
 */
#include "scenes/race/animated_pose.h"

#include <cmath>

#include "platform/animator/animator.h"
#include "platform/engine/game_object.h"

namespace scenes {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// The first call for a part records its pose as the rest, and later calls return the same entry.
// Register a part before anything moves it.
std::size_t AnimatedPose::RestOf(Transform& part) {
  for (std::size_t i = 0; i < rests_.size(); ++i) {
    if (rests_[i].part.get() == &part) return i;
  }
  rests_.push_back({part, part.localPosition(), part.localRotation()});
  return rests_.size() - 1;
}

void AnimatedPose::Hold(Transform& part) { RestOf(part); }

void AnimatedPose::Swing(const std::string& state, Transform& part, Vector3 localPosition, Quaternion localRotation) {
  peaks_.push_back({state, RestOf(part), localPosition, localRotation});
}

const engine::Animator* AnimatedPose::FindAnimator() {
  // Animators added later go after the one found: while it lives, it is the first.
  if (!animator_) animator_ = GetComponent<engine::Animator>();
  return animator_.get();
}

void AnimatedPose::LateUpdate() {
  const engine::Animator* animator = FindAnimator();
  if (!animator || !animator->isActiveAndEnabled()) return;
  // Resetting everything first returns parts to rest when their state is no longer playing.
  for (const Rest& rest : rests_) {
    if (Transform* part = rest.part.get()) {
      part->SetLocalPosition(rest.position);
      part->SetLocalRotation(rest.rotation);
    }
  }
  const engine::Animator::StatePlace state = animator->CurrentPlace();
  // A looping time of 2.25 gives phase 0.25 and weight 0.71; a finished single pass clamps to 1,
  // where the weight is back to about 0.
  const float phase = state.loop ? state.normalizedTime - std::floor(state.normalizedTime)
                                 : engine::mathf::Clamp01(state.normalizedTime);
  const float weight = std::sin(engine::mathf::kPi * phase);
  for (const Peak& peak : peaks_) {
    if (peak.state != state.name) continue;
    const Rest& rest = rests_[peak.rest];
    if (Transform* part = rest.part.get()) {
      part->SetLocalPosition(Vector3::LerpUnclamped(rest.position, peak.position, weight));
      part->SetLocalRotation(Quaternion::Slerp(rest.rotation, peak.rotation, weight));
    }
  }
}

}  // namespace scenes
