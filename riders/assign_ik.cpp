/*
 * Moves a computer rider between two states: seated, posed by the animator with its limbs pinned,
 * and fallen, moved by the ragdoll. Awake saves the local pose that ResetRagdoll restores, so the
 * rider must be in its seat by then.
 */
#include "riders/assign_ik.h"

#include "platform/engine/game_object.h"
#include "riders/rider_pose.h"

using namespace engine;

void AssignIk::Awake() {
  if (Transform* root = player.get()) {
    animator = root->GetComponent<Animator>();
    myPosition = root->localPosition();
    myRotation = root->localRotation();
  }
  DisableRagdoll(false);
}

void AssignIk::OnAnimatorIK(int /*layer*/) {
  Animator* a = animator.get();
  if (!a || !a->enabled()) return;
  riders::PinLimbs(*a, ikActive, IKPoints);
}

void AssignIk::ActiveRagdoll() {
  DisableRagdoll(true);
  SetAnimatorEnabled(false);
  Invoke("ResetRagdoll", kRestTime);
}

void AssignIk::ResetRagdoll() {
  SetAnimatorEnabled(true);
  DisableRagdoll(false);
  Transform* root = player.get();
  if (!root) return;
  // Re-parenting with true keeps the world pose and so changes the local one; the saved local
  // position and rotation therefore have to be written after it.
  if (Transform* seat = mainBody.get()) root->SetParent(seat, true);
  root->SetLocalPosition(myPosition);
  root->SetLocalRotation(myRotation);
}

void AssignIk::DisableRagdoll(bool active) {
  if (Transform* root = player.get()) riders::SwitchRagdoll(*root, active, false);
}

void AssignIk::OnRightClipEnd() { riders::EndKick(kickHandler.get(), IKPoints, riders::KickSide::Right); }

void AssignIk::OnLeftClipEnd() { riders::EndKick(kickHandler.get(), IKPoints, riders::KickSide::Left); }

void AssignIk::SetAnimatorEnabled(bool enabled) {
  if (Transform* root = player.get()) {
    if (auto* a = root->GetComponent<Animator>()) a->SetEnabled(enabled);
  }
}
