#pragma once
// A rider pose with the IK pass only: no ragdoll, no kicks. Sits next to the rider's animator.
#include "platform/animator/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "riders/ik_points_class.h"

class AssignIk2 : public engine::Behaviour {
 public:
  using IKPointsClass = ::IKPointsClass;

  engine::Ref<engine::Animator> animator;  // taken from player when created
  bool ikActive = false;                    // set by the scene
  IKPointsClass IKPoints;                   // set by the scene
  engine::Ref<engine::Transform> player;    // the rider's root, holding the animator
  engine::Ref<engine::Transform> eventPoint;  // held for the scene; unused
  engine::Vector3 myPosition;               // saved when created; unused afterwards
  engine::Quaternion myRotation;

  void Awake() override;
  void OnAnimatorIK(int layer) override;
};
