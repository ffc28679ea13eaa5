#pragma once
// Stands in for the bone curves of the riders' and spectators' clips, which the animator does
// not play: while the animator on this object runs, every held part sits at its rest pose, and
// while a named state plays a part swings out to a peak pose and back (the peak half-way through
// the clip, each pass of a looping one). The parts are written in LateUpdate, after the
// animators, so kinematic bodies and trigger volumes on them follow at the next physics step.
// While the animator is off (a ragdoll fall) the parts are left to physics.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace engine {
class Animator;
}

namespace scenes {

class AnimatedPose : public engine::Behaviour {
 public:
  // Keeps part at its current local pose from now on.
  void Hold(engine::Transform& part);
  // While state plays, part swings to this local pose and back; part is held as well.
  void Swing(const std::string& state, engine::Transform& part, engine::Vector3 localPosition,
             engine::Quaternion localRotation);

  void LateUpdate() override;

 private:
  struct Rest {
    engine::Ref<engine::Transform> part;
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  struct Peak {
    std::string state;
    std::size_t rest;  // index into rests_
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  std::size_t RestOf(engine::Transform& part);
  const engine::Animator* FindAnimator();

  std::vector<Rest> rests_;
  std::vector<Peak> peaks_;
  engine::Ref<engine::Animator> animator_;  // the object's animator, once found
};

}  // namespace scenes
