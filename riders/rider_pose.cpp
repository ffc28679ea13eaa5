/*
 * Switches a rider's bodies and colliders between ragdoll and seated, pins limbs to their targets
 * and ends kicks. Pinning and kicks meet in the caller's IKPointsClass: a target emptied during a
 * kick is skipped by the IK pass, and EndKick refills it from the handler, so the next pass can
 * place that foot again.
 */
#include "riders/rider_pose.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "riders/kick_handler.h"

using namespace engine;

namespace riders {

void SwitchRagdoll(Transform& root, bool active, bool withTriggers) {
  // Kept between calls: a seated rider is switched every frame. Nothing here calls back into
  // game code, so one list each serves.
  static std::vector<Rigidbody*> bodies;
  static std::vector<Collider*> colliders;
  GameObject& object = root.gameObject();
  object.GetComponentsInChildren(true, bodies);
  for (Rigidbody* body : bodies) body->SetKinematic(!active);
  object.GetComponentsInChildren(true, colliders);
  for (Collider* collider : colliders) {
    if (collider->isTrigger() && !withTriggers) continue;
    collider->SetEnabled(active);
  }
}

namespace {

void Weigh(Animator& animator, AvatarIKGoal goal, float weight) {
  animator.SetIKPositionWeight(goal, weight);
  animator.SetIKRotationWeight(goal, weight);
}

void Place(Animator& animator, AvatarIKGoal goal, const Ref<Transform>& target, bool withRotation) {
  Transform* t = target.get();
  // Only the placing is skipped: PinLimbs has already given this goal weight 1.
  if (!t) return;
  animator.SetIKPosition(goal, t->position());
  if (withRotation) animator.SetIKRotation(goal, t->rotation());
}

}  // namespace

void PinLimbs(Animator& animator, bool ikActive, const IKPointsClass& points, PinRules rules) {
  if (!ikActive) {
    Weigh(animator, AvatarIKGoal::RightHand, 0);
    // The other three goals keep whatever weights they had.
    return;
  }
  for (AvatarIKGoal goal : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot,
                            AvatarIKGoal::LeftFoot}) {
    Weigh(animator, goal, 1);
  }
  Place(animator, AvatarIKGoal::LeftHand, points.leftHand, true);
  if (!rules.rest) return;
  Place(animator, AvatarIKGoal::RightHand, points.rightHand, true);
  Place(animator, AvatarIKGoal::RightFoot, points.rightFoot, rules.footRotations);
  // Reached only with rest on: at 20 km/h forward BikeAnimation passes leftFoot false, so both
  // hands and the right foot are placed.
  if (rules.leftFoot) Place(animator, AvatarIKGoal::LeftFoot, points.leftFoot, rules.footRotations);
}

void EndKick(KickHandler* handler, IKPointsClass& points, KickSide side) {
  if (!handler) return;
  if (side == KickSide::Right) {
    handler->isRightKicked = false;
    points.rightFoot = handler->rightFoot;
  } else {
    // Only this side's flag and target change, so a kick on the other side carries on.
    handler->isLeftKicked = false;
    points.leftFoot = handler->leftFoot;
  }
}

}  // namespace riders
