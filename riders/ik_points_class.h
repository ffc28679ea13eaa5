#pragma once
// The grip and peg targets a rider's hands and feet are pinned to during the IK pass. A target
// that is none is not placed (a kick clears a foot's target while the leg swings).
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

struct IKPointsClass {
  engine::Ref<engine::Transform> rightHand;
  engine::Ref<engine::Transform> leftHand;
  engine::Ref<engine::Transform> rightFoot;
  engine::Ref<engine::Transform> leftFoot;
};
