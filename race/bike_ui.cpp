/*
 * Copies one bike's readings to up to four widgets each frame. The bike's physics is looked up
 * once, at the start, so a target assigned later is not picked up. GearFor and NeedleAngle work
 * from their arguments alone, and ShowBikeUI applies their results to the widgets that exist.
 */
#include "race/bike_ui.h"

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

using namespace engine;

namespace {

constexpr Color kNeutralColor = Color::white();
constexpr Color kGearColor{0, 1, 0};
constexpr Color kReverseColor{1, 0, 0};

// Truncated toward zero; what no int can hold shows as the nearest one that can (NaN as 0).
int WholeNumber(float value) {
  if (!(value == value)) return 0;
  // 2147483520 is the largest float below 2^31, so the cast stays within int at both ends.
  return static_cast<int>(mathf::Clamp(std::trunc(value), -2147483520.0f, 2147483520.0f));
}

}  // namespace

void BikeUI::Start() {
  if (Transform* bike = target.get()) bikeScript = bike->GetComponent<BikePhysics>();
}

BikeUI::GearShown BikeUI::GearFor(bool automaticGearbox, float speed, int gear, bool neutral) {
  if (automaticGearbox) {
    // The negated comparison makes a NaN speed read as "N" too. At speed 1 or less the gear is not
    // looked at.
    if (!(speed > 1)) return {"N", kNeutralColor, false};
    if (gear > 0) return {std::to_string(gear), kGearColor, false};
    return {"R", kReverseColor, true};
  }
  if (neutral) return {"N", kNeutralColor, std::nullopt};
  if (gear != 0) return {std::to_string(gear), kGearColor, std::nullopt};
  return {"R", kReverseColor, std::nullopt};
}

// 3000 revolutions give 3000 / 20 - 175 = -25 degrees; the upper stop of 90 is reached at 5300.
float BikeUI::NeedleAngle(float revolutions) { return mathf::Clamp(revolutions / 20.0f - 175.0f, -180.0f, 90.0f); }

void BikeUI::ShowBikeUI() {
  const BikePhysics* bike = bikeScript.get();
  if (!bike) return;
  gearst = bike->currentGear();
  if (TextLabel* label = bikeUI.speedText.get()) label->text = std::to_string(WholeNumber(bike->speed()));

  const GearShown shown = GearFor(bike->settings.automaticGearbox, bike->speed(), gearst, bike->neutral());
  if (TextLabel* label = bikeUI.GearText.get()) {
    label->text = shown.text;
    label->color = shown.color;
  }
  // A manual gearbox returns no value here, which leaves isReverse as it was.
  if (shown.reverse) isReverse = *shown.reverse;

  thisAngle = NeedleAngle(bike->engineRevolutions());
  if (Image* needle = bikeUI.tachometerNeedle.get()) needle->transform().SetLocalEulerAngles({0, 0, -thisAngle});
  if (Image* bar = bikeUI.barShiftGUI.get()) bar->transform().SetLocalScale({bike->powerShift() / 100.0f, 1, 1});
}
