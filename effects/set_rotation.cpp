/*
 * Counts trigger callbacks from road colliders and, at the threshold, rebuilds the bike's rotation
 * from its yaw alone.
 */
#include "effects/set_rotation.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "race/play.h"

using namespace engine;

namespace {
constexpr int kStepsPerLevelling = 10;
}  // namespace

void SetRotation::Start() { count = 0; }

void SetRotation::OnTriggerStay(Collider& other) {
  if (!other.CompareTag("roads")) return;
  // Counts callbacks, one per collider, so two road colliders inside at once reach 10 in five
  // steps.
  if (++count < kStepsPerLevelling) return;
  count = 0;
  const play* race = play::playScript.get();
  if (GameObject* bike = race ? race->myBike.get() : nullptr) {
    Transform& pose = bike->transform();
    pose.SetRotation(Quaternion::Euler(0, pose.eulerAngles().y, 0));
  }
}
