#include "race/bike_ai.h"

#include <string>

#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/physics/collider.h"

using namespace engine;

namespace {

// Within this many metres of a point the rider compares headings with it.
constexpr float kNearPoint = 20;
// A heading difference beyond this (either way) is a hard turn.
constexpr float kAligned = 300;
constexpr float kHardTurnThrottle = 0.2f;
// How far a stopped bike turns on the spot at each refresh, degrees.
constexpr float kUnstickTurn = 30;

}  // namespace

void BikeAI::Start() {
  bikeScript = GetComponent<BikePhysics>();
  rg = GetComponent<Rigidbody>();
  count = 0;
  ind = 0;
  if (BikePhysics* bike = bikeScript.get()) bike->throttleInput = 1;
}

// The route is a loop: after its last point the rider heads for the first again.
Transform* BikeAI::PointApproached() const {
  if (ind < 0 || static_cast<std::size_t>(ind) >= pointsAI.size()) return nullptr;
  return pointsAI[static_cast<std::size_t>(ind)].get();
}

void BikeAI::FixedUpdate() {
  const GameManager& manager = GameManager::Instance();
  if (manager.pause || manager.game_over || manager.level_completed) return;
  BikePhysics* bike = bikeScript.get();
  if (!bike) return;

  // A whole number of refresh periods keeps the phase and never overflows.
  if (count >= kRefreshSteps * 1'000'000) count %= kRefreshSteps;
  ++count;
  if (count % kRefreshSteps == 0 && !notCount) {
    count = 0;
    if (const Transform* point = PointApproached()) {
      dist = Vector3::Distance(transform().position(), point->position());
    }
    bike->throttleInput = 1;
    const Rigidbody* body = rg.get();
    if (body && !body->isKinematic() && bike->speed() < 1) {
      transform().SetLocalEulerAngles({0, transform().localEulerAngles().y + kUnstickTurn, 0});
    }
  }

  if (dist < kNearPoint) {
    const Transform* point = PointApproached();
    if (!point) return;
    angle = transform().localEulerAngles().y - point->localEulerAngles().y;
    LogDebug("Angle " + std::to_string(angle));
    if (angle >= -kAligned && angle <= kAligned) {
      bike->steeringInput = 0;
    } else {
      bike->throttleInput = kHardTurnThrottle;
      notCount = true;
      bike->steeringInput = angle > 0 ? 1.0f : -1.0f;
    }
  }
}

void BikeAI::OnTriggerEnter(Collider& other) {
  BikePhysics* bike = bikeScript.get();
  if (!bike) return;
  if (other.CompareTag("AIPoint")) {
    bike->steeringInput = 0;
    notCount = false;
    const auto last = static_cast<std::int32_t>(pointsAI.size()) - 1;
    ind = ind >= 0 && ind < last ? ind + 1 : 0;
  } else if (other.CompareTag("Right")) {
    bike->steeringInput = 1;
    Invoke("StopSteer", 1);
  } else if (other.CompareTag("Left")) {
    bike->steeringInput = -1;
    Invoke("StopSteer", 1);
  }
}

void BikeAI::StopSteer() {
  if (BikePhysics* bike = bikeScript.get()) bike->steeringInput = 0;
}
