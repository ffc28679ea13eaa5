#pragma once
// What the three rider pose components share: the ragdoll switch, the IK pass and the end of a
// kick clip.
#include "platform/animator/animator.h"
#include "platform/engine/transform.h"
#include "riders/ik_points_class.h"

class KickHandler;

namespace riders {

// Ragdoll on (active): every rigid body on root or below turns dynamic and every collider is
// enabled; off: kinematic and disabled. Trigger colliders switch only withTriggers, so kick and
// detector volumes keep working while the rider lies on the ground.
void SwitchRagdoll(engine::Transform& root, bool active, bool withTriggers);

// Which limbs a pass places, beyond the left hand that is always placed.
struct PinRules {
  bool rest = true;            // right hand, right foot, and the left foot when leftFoot
  bool leftFoot = true;
  bool footRotations = false;  // feet take their target's rotation as well as its position
};

// The IK pass on animator's goals. With ikActive off only the right hand's weights go to 0;
// otherwise every goal gets weight 1 and the targets that are set (and allowed) move the goals.
void PinLimbs(engine::Animator& animator, bool ikActive, const IKPointsClass& points, PinRules rules = {});

enum class KickSide { Right, Left };
// The end of a kick clip: clears that side's kick flag of handler and puts the foot back on its
// peg (the handler's default foot target). A missing handler leaves everything as it is.
void EndKick(KickHandler* handler, IKPointsClass& points, KickSide side);

}  // namespace riders
