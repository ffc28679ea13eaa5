// The gauges: the gear text by gearbox, the needle's angle, and the widgets following a real bike.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "race/bike_ui.h"
#include "tests/race/bike_ground.h"

namespace race_test {
namespace {

using engine::Color;
using engine::GameObject;

// Checks the gauges in two steps. Static functions that turn gear, speed and revolutions into
// text, colour and angle are called on plain tables first; then a display is tied to a bike that
// really rides, and its widgets must carry the same results. GearCase is one row of the gear
// table, four inputs followed by three expected results.
struct GearCase {
  bool automatic;
  float speed;
  int gear;
  bool neutral;
  const char* text;
  Color color;
  std::optional<bool> reverse;
};

TEST(BikeUIGear, TextAndColourByGearbox) {
  const Color white = Color::white(), green{0, 1, 0}, red{1, 0, 0};
  const GearCase cases[] = {
      {true, 0.0f, 1, true, "N", white, false},
      {true, 1.0f, 3, false, "N", white, false},  // exactly 1 is not moving
      {true, 1.01f, 3, false, "3", green, false},
      {true, 12.0f, 0, false, "R", red, true},
      {false, 0.0f, 1, true, "N", white, std::nullopt},  // manual: isReverse is left alone
      {false, 30.0f, 2, false, "2", green, std::nullopt},
      {false, 5.0f, 0, false, "R", red, std::nullopt},
  };
  for (const GearCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.automatic ? "automatic" : "manual") << " speed " << c.speed << " gear "
                                    << c.gear);
    const BikeUI::GearShown shown = BikeUI::GearFor(c.automatic, c.speed, c.gear, c.neutral);
    EXPECT_EQ(shown.text, c.text);
    EXPECT_EQ(shown.color, c.color);
    // Compares optionals, so an empty expectation matches only an empty result: a manual gearbox
    // that answered false would fail.
    EXPECT_EQ(shown.reverse, c.reverse);
  }
}

TEST(BikeUINeedle, RevolutionsOverTwentyLessOneSeventyFiveWithinTheDial) {
  // 3500 / 20 - 175 = 0 and 5300 / 20 - 175 = 90. 6000 would give 125 and is held at 90; -200
  // would give -185 and is held at -180.
  const std::pair<float, float> cases[] = {{0, -175}, {3500, 0}, {5300, 90}, {6000, 90}, {-200, -180}};
  for (auto [revolutions, angle] : cases) EXPECT_FLOAT_EQ(BikeUI::NeedleAngle(revolutions), angle) << revolutions;
}

TEST(BikeUIDisplay, FollowsARidingBike) {
  engine::Engine engine;
  engine::Ref<BikeUI> display;
  engine::Ref<engine::BikePhysics> bike;
  engine.Build([&] {
    FlatGround();
    bike = BikeOnGround("bike");
    bike->throttleInput = 1;
    GameObject& bikeObject = bike->gameObject();

    GameObject& gauges = GameObject::Create("Gauges");
    display = gauges.AddComponent<BikeUI>();
    display->target = bikeObject.transform();
    auto widget = [&](const char* name) -> GameObject& { return GameObject::Create(name, &gauges.transform()); };
    display->bikeUI.tachometerNeedle = widget("Needle").AddComponent<engine::Image>();
    display->bikeUI.barShiftGUI = widget("ShiftBar").AddComponent<engine::Image>();
    display->bikeUI.speedText = widget("SpeedText").AddComponent<engine::TextLabel>();
    display->bikeUI.GearText = widget("GearText").AddComponent<engine::TextLabel>();
  });
  engine.RunFor(3);
  // Well above the speed of 1 up to which an automatic gearbox shows "N", so the gear text below
  // has to be a number.
  ASSERT_GT(bike->speed(), 20.0f);
  EXPECT_EQ(display->bikeScript.get(), bike.get()) << "taken from the target when it starts";
  // The cast cuts the fraction off: a speed of 57.9 reads 57.
  EXPECT_EQ(display->bikeUI.speedText->text, std::to_string(static_cast<int>(bike->speed())));
  EXPECT_EQ(display->bikeUI.GearText->text, std::to_string(bike->currentGear()));
  EXPECT_EQ(display->gearst, bike->currentGear());
  EXPECT_FALSE(display->isReverse);
  EXPECT_FLOAT_EQ(display->thisAngle, BikeUI::NeedleAngle(bike->engineRevolutions()));
  const engine::Quaternion needle = display->bikeUI.tachometerNeedle->transform().localRotation();
  // Positive angles turn the needle by a negative z rotation. Comparing rotations rather than
  // Euler angles keeps the check clear of angles that wrap round.
  EXPECT_LT(engine::Quaternion::Angle(needle, engine::Quaternion::Euler(0, 0, -display->thisAngle)), 0.01f);
  // The shift power counts in hundredths of the bar's full width, so 50 would scale it to half.
  EXPECT_EQ(display->bikeUI.barShiftGUI->transform().localScale(), engine::Vector3(bike->powerShift() / 100, 1, 1));
}

}  // namespace
}  // namespace race_test
