#pragma once
// The race's gauges for one bike: speed, gear, tachometer needle and power-shift bar, refreshed
// every frame from the bike's physics.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/bikekit/bike_physics.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

// The four widgets BikeUI writes; any may be missing.
struct BikeUIClass {
  engine::Ref<engine::Image> tachometerNeedle;
  engine::Ref<engine::Image> barShiftGUI;
  engine::Ref<engine::TextLabel> speedText;
  engine::Ref<engine::TextLabel> GearText;
};

class BikeUI : public engine::Behaviour {
 public:
  // --- set by the scene ---
  engine::Ref<engine::Transform> target;  // the bike shown
  BikeUIClass bikeUI;

  // --- state ---
  engine::Ref<engine::BikePhysics> bikeScript;  // taken from target when this starts
  std::int32_t gearst = 0;                      // gear shown
  bool isReverse = false;                       // the gear text shows "R" (automatic gearbox)
  float thisAngle = -150;                       // needle angle, degrees

  void Start() override;
  void Update() override { ShowBikeUI(); }
  // Speed as a whole number, gear as "N", "R" or its number (white, red, green), the needle at
  // revolutions / 20 - 175 degrees clamped to [-180, 90], the bar scaled to power shift / 100.
  // No bike, nothing.
  void ShowBikeUI();

  // What the gear text shows for these readings (speed km/h), and what becomes of isReverse
  // (nothing with a manual gearbox).
  struct GearShown {
    std::string text;
    engine::Color color;
    std::optional<bool> reverse;
  };
  static GearShown GearFor(bool automaticGearbox, float speed, int gear, bool neutral);
  // The needle's angle in degrees for revolutions per minute: revolutions / 20 - 175 within [-180, 90].
  static float NeedleAngle(float revolutions);
};
