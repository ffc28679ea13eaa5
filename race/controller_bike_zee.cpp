/*
 * Turns held on-screen buttons into ramps between 0 and 1 and applies them to the bikes in PLAYER.
 * Pointer events only set pressing; Update moves the ramp and picks throttle, reverse or steering
 * by the object's name. Enabled buttons enter the shared list live_, through which any button can
 * read the Left and Right ramps and return the steering to zero.
 */
#include "race/controller_bike_zee.h"

#include <algorithm>

#include "platform/bikekit/bike_physics.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"

using namespace engine;

namespace {

// Steering follows a button once its ramp is past this, and lets go when both ramps are below kSteerRelease.
constexpr float kSteerThreshold = 0.2f;
// Between the two limits the steering keeps the last value written.
constexpr float kSteerRelease = 0.1f;

template <class Fn>
void ForEachBike(const std::vector<Ref<GameObject>>& bikes, Fn&& fn) {
  for (const Ref<GameObject>& bike : bikes) {
    if (BikePhysics* physics = bike ? bike->GetComponent<BikePhysics>() : nullptr) fn(*physics);
  }
}

// A steering button that is not there holds no ramp.
float RampOf(std::string_view name) {
  const Controller_bike_zee* button = Controller_bike_zee::Named(name);
  return button ? button->input : 0.0f;
}

}  // namespace

void Controller_bike_zee::OnPointerDown(const PointerEvent&) { pressing = true; }

void Controller_bike_zee::OnPointerUp(const PointerEvent&) { pressing = false; }

void Controller_bike_zee::OnEnable() { live_.emplace_back(*this); }

void Controller_bike_zee::OnDisable() {
  // Cleared so that a button disabled while held does not come back pressed.
  input = 0;
  pressing = false;
  std::erase_if(live_, [this](const Ref<Controller_bike_zee>& button) { return !button || button == this; });
}

Controller_bike_zee* Controller_bike_zee::Named(std::string_view name) {
  for (const Ref<Controller_bike_zee>& ref : live_) {
    Controller_bike_zee* button = ref.get();
    if (button && button->isActiveAndEnabled() && button->gameObject().name() == name) return button;
  }
  return nullptr;
}

void Controller_bike_zee::Update() {
  const float step = sensitivity * Time::deltaTime();
  // With sensitivity 3 and a frame of 0.02 s, the ramp moves by 0.06.
  input = mathf::Clamp01(pressing ? input + step : input - step);

  const std::string& role = gameObject().name();
  if (role == "Gas") {
    ForEachBike(PLAYER, [this](BikePhysics& bike) { bike.throttleInput = input; });
  } else if (role == "Brake") {
    // The ramp is tested, not the press, so after release the throttle stays cut until the ramp
    // has run down to 0.
    if (input > 0) {
      ForEachBike(PLAYER, [this](BikePhysics& bike) {
        bike.throttleInput = 0;
        bike.reverseInput = -input;
      });
    } else {
      ForEachBike(PLAYER, [](BikePhysics& bike) { bike.reverseInput = 0; });
    }
  } else if (role == "Left" || role == "Right") {
    steer_bool = input > kSteerThreshold;
    if (steer_bool) {
      const float steering = role == "Left" ? -input : input;
      ForEachBike(PLAYER, [steering](BikePhysics& bike) { bike.steeringInput = steering; });
    }
  }

  // Each flag remembers that its side's ramp was low, and steering is zeroed once both are set.
  // While Left is held only valR gets set; valL follows when Left's ramp falls below 0.1. This
  // runs for every button, whatever its role.
  if (RampOf("Left") < kSteerRelease) valL = true;
  if (RampOf("Right") < kSteerRelease) valR = true;
  if (valL && valR) {
    ForEachBike(PLAYER, [](BikePhysics& bike) { bike.steeringInput = 0; });
    valL = valR = false;
  }
}
