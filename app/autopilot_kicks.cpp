/*
 * Turns the places of nearby computer riders into taps on a kick button. Step reads the bike's
 * kick state and brings active riders into bike space, then Choose picks a side or none. Choose
 * also stores the time of its pick, which spaces the taps.
 */
#include "app/autopilot_kicks.h"

#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"
#include "race/play.h"
#include "riders/bike_animation.h"
#include "riders/kick_handler.h"

namespace app {

using engine::GameObject;
using engine::Vector3;

std::optional<KickSide> AutopilotKicks::Choose(double now, bool seated, bool kicking, std::span<const Vector3> riders) {
  // Without an earlier kick there is no wait; after one at 10.0, a call at 10.5 is refused.
  if (!seated || kicking || (lastKick_ && now - *lastKick_ < kEvery)) return std::nullopt;
  const Vector3* nearest = nullptr;
  for (const Vector3& at : riders) {
    const float across = std::fabs(at.x);
    if (across <= kNearX || across >= kFarX || std::fabs(at.z) >= kAlongZ) continue;
    // Nearness counts along the bike only: z -0.2 at x 1.8 beats z 0.5 at x 1.1, and a tie keeps
    // the earlier rider.
    if (!nearest || std::fabs(at.z) < std::fabs(nearest->z)) nearest = &at;
  }
  if (!nearest) return std::nullopt;
  lastKick_ = now;
  return nearest->x > 0 ? KickSide::kRight : KickSide::kLeft;
}

void AutopilotKicks::Step(double now, const play& race) {
  GameObject* bike = race.myBike.get();
  const engine::Transform* kick = bike ? bike->transform().Find("Kick") : nullptr;
  const KickHandler* handler = kick ? kick->gameObject().GetComponent<KickHandler>() : nullptr;
  const engine::Animator* animator = handler ? handler->anim.get() : nullptr;
  // The pose sits next to the rider's animator, which stays with the rider when it falls off.
  const BikeAnimation* pose = animator ? animator->GetComponent<BikeAnimation>() : nullptr;
  // A missing link above leaves pose null, so one test covers them all; returning before Choose
  // leaves the spacing untouched.
  if (!pose || (!GameObject::Find("LeftKick") && !GameObject::Find("RightKick"))) return;

  std::vector<Vector3>& riders = riders_;
  riders.clear();
  const engine::Matrix4x4 toBike = bike->transform().worldToLocalMatrix();  // inverted once, not per rider
  for (const engine::Ref<GameObject>& entry : race.aiBikes) {
    const GameObject* rider = entry.get();
    if (rider && rider->activeInHierarchy()) riders.push_back(toBike.MultiplyPoint(rider->transform().position()));
  }
  // A pose timer above zero counts as off the seat.
  const std::optional<KickSide> side =
      Choose(now, pose->timer <= 0, handler->isRightKicked || handler->isLeftKicked, riders);
  if (!side) return;
  const bool right = *side == KickSide::kRight;
  const char* button = right ? "RightKick" : "LeftKick";
  if (GameObject::Find(button)) input_.Tap(button, right ? kRightPointer : kLeftPointer);
}

}  // namespace app
