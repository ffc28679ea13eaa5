// The four touch buttons, pressed through the same pointer path a finger takes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/statics.h"
#include "platform/bikekit/bike_physics.h"
#include "platform/engine/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "race/controller_bike_zee.h"

namespace race_test {
namespace {

using engine::GameObject;

// Presses the on-screen buttons with scripted fingers and checks, frame by frame, the throttle,
// reverse and steering inputs they write to the bike. Build lays out the buttons and installs the
// input, so it comes before a press. Press turns a button's name into a pointer id and a screen
// point, and the frames run afterwards let the button ramp its value and pass it on. With a step
// of 5/60, about 0.083, a ramp is full after 12 frames, which is where the frame counts in the
// tests come from.
constexpr float kStep = 5.0f / 60.0f;  // the ramp per frame at the default rate and 60 frames a second

class Controls : public testing::Test {
 protected:
  Controls() {
    statics::ResetAll();
  }

  // A HUD camera, the controls layer with the buttons in the order given, and a bike held still.
  void Build(std::initializer_list<const char*> buttons) {
    engine.Build([&] {
      GameObject& hud = GameObject::Create("HUDCamera");
      hud.AddComponent<engine::HudCamera>();
      layer = &GameObject::Create("BikeUI", &hud.transform());
      layer->transform().SetLocalPosition({0, 0, 5});
      GameObject& bikeObject = GameObject::Create("bike");
      // Kinematic, so physics does not move the bike while its inputs are being read.
      bikeObject.AddComponent<engine::Rigidbody>().SetKinematic(true);
      bike = bikeObject.AddComponent<engine::BikePhysics>();
      float x = -3;
      for (const char* name : buttons) {
        GameObject& button = GameObject::Create(name, &layer->transform());
        // x grows before it is used: the buttons land at -1.5, 0, 1.5 and so on, in the order
        // given, so fingers aimed at different buttons hit different places.
        button.transform().SetLocalPosition({x += 1.5f, -2, 0});
        button.AddComponent<engine::Image>();
        button.AddComponent<Controller_bike_zee>().PLAYER = {bikeObject};
      }
    });
    input = &engine::ScriptedInput::Install(engine);
  }

  // A finger down or up on the centre of the button's box, as its camera shows it.
  void Press(const char* name) { input->PointerDown(PointerOf(name), ScreenPointOf(name)); }
  void Release(const char* name) { input->PointerUp(PointerOf(name), ScreenPointOf(name)); }
  // A pointer id per button lets Gas and Brake be held at the same time, and lets a release end
  // the press that belongs to it. A name other than the first three gets 3.
  static int PointerOf(const std::string& name) { return name == "Gas" ? 0 : name == "Brake" ? 1 : name == "Left" ? 2 : 3; }
  // Works for a button that is shown: Named finds no hidden one, and value() throws if the camera
  // yields no point.
  static engine::Vector2 ScreenPointOf(const char* name) {
    const auto* box = Controller_bike_zee::Named(name)->GetComponent<engine::Image>();
    return engine::EventSystem::ScreenPointOf(*box).value();
  }
  Controller_bike_zee& ButtonNamed(const char* name) { return *Controller_bike_zee::Named(name); }

  engine::Engine engine;
  engine::ScriptedInput* input = nullptr;
  GameObject* layer = nullptr;
  engine::Ref<engine::BikePhysics> bike;
};

TEST_F(Controls, GasActsFromTheFirstFrameAndRampsUpAndDownInAFifthOfASecond) {
  Build({"Gas"});
  Press("Gas");
  engine.RunFrame();
  EXPECT_TRUE(ButtonNamed("Gas").pressing);
  EXPECT_FLOAT_EQ(bike->throttleInput, kStep);
  // With the first frame that makes 12 steps of 5/60, exactly 1.
  engine.RunFrames(11);
  EXPECT_FLOAT_EQ(bike->throttleInput, 1.0f) << "full after 0.2 s";
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(bike->throttleInput, 1.0f) << "and no further";
  Release("Gas");
  engine.RunFrames(6);
  EXPECT_NEAR(bike->throttleInput, 0.5f, 1e-5f);
  engine.RunFrames(6);
  EXPECT_NEAR(bike->throttleInput, 0.0f, 1e-5f) << "back to nothing 0.2 s after the release";
}

// Gas comes first, so each frame's last word on the throttle is the brake's.
TEST_F(Controls, BrakeHeldWithGasZeroesTheThrottleAndReversesByItsOwnRamp) {
  Build({"Gas", "Brake"});
  Press("Gas");
  Press("Brake");
  // Runs three frames past the full ramp to cover the cap: frame 6 gives -0.5, frame 12 gives -1,
  // and frames 13 to 15 stay there.
  for (int frame = 1; frame <= 15; ++frame) {
    engine.RunFrame();
    SCOPED_TRACE(frame);
    EXPECT_EQ(bike->throttleInput, 0.0f);
    EXPECT_NEAR(bike->reverseInput, -std::min(1.0f, frame * kStep), 1e-5f);
  }
  Release("Brake");
  engine.RunFrames(6);
  EXPECT_EQ(bike->throttleInput, 0.0f) << "the brake still holds while its ramp falls";
  EXPECT_NEAR(bike->reverseInput, -0.5f, 1e-5f);
  engine.RunFrames(6);
  EXPECT_NEAR(bike->reverseInput, 0.0f, 1e-5f);
  engine.RunFrame();
  EXPECT_EQ(bike->reverseInput, 0.0f);
  EXPECT_FLOAT_EQ(bike->throttleInput, 1.0f) << "the gas has it again";
}

// A trigger of the track named "Left", made before the buttons, must not stand in for the button.
TEST_F(Controls, LeftReleasedAtFullInputFollowsTheRampThenHoldsThenLetsGoAfter018Seconds) {
  engine.Build([] { GameObject::Create("Left"); });
  Build({"Left", "Right"});
  Press("Left");
  // Two steps reach 0.167, below the 0.2 needed before steering is written; the third reaches 0.25
  // and is passed on whole.
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(bike->steeringInput, 0.0f) << "not past 0.2 yet";
  engine.RunFrame();
  EXPECT_FLOAT_EQ(bike->steeringInput, -3 * kStep);
  EXPECT_TRUE(ButtonNamed("Left").steer_bool);
  engine.RunFrames(12);
  EXPECT_FLOAT_EQ(bike->steeringInput, -1.0f);

  Release("Left");
  const double released = engine.time();
  // Nine steps down leave 0.25, the last value above 0.2. The tenth leaves 0.167, which is no
  // longer written, and the eleventh 0.083, which lets go: 11 frames of 1/60 s are 0.183 s.
  for (int frame = 1; frame <= 9; ++frame) {
    engine.RunFrame();
    EXPECT_NEAR(bike->steeringInput, -(1.0f - frame * kStep), 1e-5f) << "frame " << frame << " follows the ramp";
  }
  engine.RunFrame();
  EXPECT_NEAR(bike->steeringInput, -0.25f, 1e-5f) << "ramp at 0.17: the last value written holds";
  EXPECT_FALSE(ButtonNamed("Left").steer_bool);
  engine.RunFrame();
  EXPECT_EQ(bike->steeringInput, 0.0f) << "both ramps below 0.1";
  EXPECT_NEAR(engine.time() - released, 0.183, 0.001);
}

TEST_F(Controls, HidingTheControlsDropsTheRampAndForgetsTheFinger) {
  Build({"Gas"});
  Press("Gas");
  engine.RunFrames(12);
  // Fetched while the button is shown, because Named would return null once the layer is hidden.
  Controller_bike_zee* gas = Controller_bike_zee::Named("Gas");
  ASSERT_FLOAT_EQ(gas->input, 1.0f);
  layer->SetActive(false);
  // No frame has run since the layer was hidden, so the reset has to happen within SetActive
  // itself.
  EXPECT_EQ(gas->input, 0.0f);
  EXPECT_FALSE(gas->pressing);
  EXPECT_EQ(Controller_bike_zee::Named("Gas"), nullptr) << "a hidden button is not found";
  layer->SetActive(true);
  // The finger was not lifted, so a remembered press would have ramped the input to 0.25 by now.
  engine.RunFrames(3);
  EXPECT_EQ(gas->input, 0.0f) << "the finger that was down before counts no more";
  EXPECT_EQ(bike->throttleInput, 0.0f);
}

}  // namespace
}  // namespace race_test
