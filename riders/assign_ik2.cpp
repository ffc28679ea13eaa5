/*
 * Pins the rider's limbs in the animator's IK pass, and skips this while the animator is missing
 * or disabled; Awake looks the animator up once.
 */
#include "riders/assign_ik2.h"

#include "platform/engine/game_object.h"
#include "riders/rider_pose.h"

using namespace engine;

void AssignIk2::Awake() {
  if (Transform* root = player.get()) {
    animator = root->GetComponent<Animator>();
    myPosition = root->localPosition();
    myRotation = root->localRotation();
  }
}

void AssignIk2::OnAnimatorIK(int /*layer*/) {
  Animator* a = animator.get();
  if (!a || !a->enabled()) return;
  riders::PinLimbs(*a, ikActive, IKPoints);
}
