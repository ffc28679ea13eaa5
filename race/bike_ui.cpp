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

void Show(const Ref<TextLabel>& label, const std::string& text, Color color) {
  if (TextLabel* l = label.get()) {
    l->text = text;
    l->color = color;
  }
}

// Truncated toward zero; what no int can hold shows as the nearest one that can (NaN as 0).
int WholeNumber(float value) {
  if (!(value == value)) return 0;
  return static_cast<int>(mathf::Clamp(std::trunc(value), -2147483520.0f, 2147483520.0f));
}

}  // namespace

void BikeUI::Start() {
  if (Transform* bike = target.get()) bikeScript = bike->GetComponent<BikePhysics>();
}

void BikeUI::ShowBikeUI() {
  const BikePhysics* bike = bikeScript.get();
  if (!bike) return;
  const float speed = bike->speed();
  gearst = bike->currentGear();
  if (TextLabel* label = bikeUI.speedText.get()) label->text = std::to_string(WholeNumber(speed));

  const std::string gear = std::to_string(gearst);
  if (bike->settings.automaticGearbox) {
    if (!(speed > 1)) {
      Show(bikeUI.GearText, "N", kNeutralColor);
      isReverse = false;
    } else if (gearst > 0) {
      Show(bikeUI.GearText, gear, kGearColor);
      isReverse = false;
    } else {
      Show(bikeUI.GearText, "R", kReverseColor);
      isReverse = true;
    }
  } else if (bike->neutral()) {
    Show(bikeUI.GearText, "N", kNeutralColor);
  } else if (gearst != 0) {
    Show(bikeUI.GearText, gear, kGearColor);
  } else {
    Show(bikeUI.GearText, "R", kReverseColor);
  }

  thisAngle = mathf::Clamp(bike->engineRevolutions() / 20.0f - 175.0f, -180.0f, 90.0f);
  if (Image* needle = bikeUI.tachometerNeedle.get()) {
    needle->transform().SetLocalEulerAngles({0, 0, -thisAngle});
  }
  if (Image* bar = bikeUI.barShiftGUI.get()) bar->transform().SetLocalScale({bike->powerShift() / 100.0f, 1, 1});
}
