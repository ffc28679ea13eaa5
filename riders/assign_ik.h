#pragma once
// A computer rider's pose: pins its hands and feet to the grips and pegs in the IK pass, falls
// as a ragdoll when kicked and is put back on its bike 3.3 s later, and ends kick clips. Sits on
// the rider's root object, next to its animator.
#include "platform/animator/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "riders/ik_points_class.h"
#include "riders/kick_handler.h"

class AssignIk : public engine::Behaviour {
 public:
  using IKPointsClass = ::IKPointsClass;

  // Seconds a kicked rider lies before it is re-seated.
  static constexpr float kRestTime = 3.3f;

  engine::Ref<engine::Animator> animator;  // taken from player when created
  bool ikActive = false;                    // set by the scene
  IKPointsClass IKPoints;                   // set by the scene
  engine::Ref<engine::Transform> player;    // the rider's root: animator, body parts' bodies and colliders
  engine::Ref<engine::Transform> mainBody;  // the bike part the rider is re-attached to
  engine::Vector3 myPosition;               // player's local pose, saved when created
  engine::Quaternion myRotation;
  engine::Ref<KickHandler> kickHandler;     // set by the scene

  // Takes the animator, saves the seated pose and turns the ragdoll off.
  void Awake() override;
  void OnAnimatorIK(int layer) override;

  // Ragdoll on, animator off, and ResetRagdoll in 3.3 s (each call schedules its own).
  void ActiveRagdoll();
  // Animator on, ragdoll off, back under mainBody at the saved local pose.
  void ResetRagdoll();
  // true turns the ragdoll on (trigger colliders are left alone).
  void DisableRagdoll(bool active);
  // Kick clip end events.
  void OnRightClipEnd();
  void OnLeftClipEnd();

  ENGINE_METHODS(AssignIk, engine::Behaviour, ENGINE_METHOD(ActiveRagdoll), ENGINE_METHOD(ResetRagdoll),
                 ENGINE_METHOD(DisableRagdoll), ENGINE_METHOD(OnRightClipEnd), ENGINE_METHOD(OnLeftClipEnd))

 private:
  void SetAnimatorEnabled(bool enabled);
};
