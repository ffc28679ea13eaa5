/*
 * Switches the ragdoll on at the start and again on every frame while bndaDown is set, and
 * refreshes the left-foot goal on each frame either way.
 */
#include "riders/enable_ragdoll.h"

#include "platform/engine/game_object.h"
#include "riders/bike_animation.h"
#include "riders/rider_pose.h"

using namespace engine;

void EnableRagdoll::Start() {
  player = transform();
  DisableRagdoll(true);
  HoldLeftFoot();
}

void EnableRagdoll::Update() {
  HoldLeftFoot();
  if (!bndaDown) return;
  // After the first detach the root has no parent, so later frames skip this and only repeat the
  // ragdoll switch.
  if (Transform* root = player.get(); root && root->parent()) root->SetParent(nullptr, true);
  DisableRagdoll(true);
}

void EnableRagdoll::DisableRagdoll(bool active) {
  if (Transform* root = player.get()) riders::SwitchRagdoll(*root, active, true);
}

void EnableRagdoll::HoldLeftFoot() {
  const BikeAnimation* pose = GetComponent<BikeAnimation>();
  if (!pose) return;
  Animator* animator = pose->animator.get();
  Transform* foot = pose->IKPoints.leftFoot.get();
  if (animator && foot) animator->SetIKPosition(AvatarIKGoal::LeftFoot, foot->position());
}
