// The keyboard, the mouse and fingers reach the HUD buttons of the QA scene as a player's would.
#include "app/player_input.h"

#include <gtest/gtest.h>

#include "platform/bikekit/bike_camera.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_target.h"
#include "tests/app/qa_fixture.h"

namespace app {
namespace {

using engine::KeyCode;

class PlayerInputTest : public QaFixture {
 protected:
  // The middle of the path from a name to a pointer event: the result goes to OnTouch or
  // OnMouseButton. The name must belong to an object that Find returns and that has a
  // PointerTarget, as neither is checked here.
  engine::Vector2 PointOf(const char* name) {
    const auto* target = engine::GameObject::Find(name)->GetComponent<engine::PointerTarget>();
    return engine::EventSystem::ScreenPointOf(*target).value();
  }
  // What a probe has had: downs, ups and clicks.
  std::string Calls(const char* name) {
    // Reads as a state: 1/0/0 is a button still held, 1/1/1 a finished tap, and 1/1/0 a press let
    // go of somewhere else.
    const QaProbe& p = Probe(name);
    return std::to_string(p.downs) + "/" + std::to_string(p.ups) + "/" + std::to_string(p.clicks);
  }
};

TEST_F(PlayerInputTest, DriveKeysHoldTheirButtonsUntilReleased) {
  struct Case {
    KeyCode key;
    const char* button;
  };
  const Case cases[] = {
      {KeyCode::UpArrow, "Gas"},    {KeyCode::W, "Gas"},        {KeyCode::DownArrow, "Brake"},
      {KeyCode::S, "Brake"},        {KeyCode::LeftArrow, "Left"}, {KeyCode::A, "Left"},
      {KeyCode::RightArrow, "Right"}, {KeyCode::D, "Right"},    {KeyCode::Q, "LeftKick"},
      {KeyCode::E, "RightKick"},
  };
  for (const Case& c : cases) {
    const QaProbe& probe = Probe(c.button);
    // Gas, Brake, Left and Right each have two keys in the table, so the counts carry over between
    // rows. The UpArrow row leaves Gas at one down and one up, and the W row must then reach two
    // of each. The probe is a reference and shows the new counts after the frames.
    const int downs = probe.downs, ups = probe.ups;
    input->Key(c.key, true);
    // Several frames, to show that a held key gives one down in all and not one per frame.
    engine.RunFrames(5);
    EXPECT_EQ(probe.downs, downs + 1) << c.button;
    EXPECT_EQ(probe.ups, ups) << c.button << " let go while the key is held";
    input->Key(c.key, false);
    engine.RunFrame();
    EXPECT_EQ(probe.ups, ups + 1) << c.button;
  }
}

TEST_F(PlayerInputTest, TwoKeysOfOneButtonHoldItUntilBothAreUp) {
  input->Key(KeyCode::W, true);
  input->Key(KeyCode::UpArrow, true);
  engine.RunFrame();
  input->Key(KeyCode::W, false);
  engine.RunFrame();
  // UpArrow still holds Gas after W is up, and the second key has not added a down of its own.
  EXPECT_EQ(Calls("Gas"), "1/0/0");
  input->Key(KeyCode::UpArrow, false);
  engine.RunFrame();
  EXPECT_EQ(Calls("Gas"), "1/1/1");
}

TEST_F(PlayerInputTest, PauseHornAndLookBack) {
  // P is not released in this test, so the up and the click come from the key going down alone.
  input->Key(KeyCode::P, true);
  engine.RunFrame();
  EXPECT_EQ(Calls("pause_button"), "1/1/1");  // a tap: down, up and click in one frame
  input->Key(KeyCode::Escape, true);  // with no pause screen open, Escape pauses too
  engine.RunFrame();
  EXPECT_EQ(Calls("pause_button"), "2/2/2");
  input->PauseRace();  // as when the window loses the focus
  engine.RunFrame();
  EXPECT_EQ(Calls("pause_button"), "3/3/3");

  input->Key(KeyCode::H, true);
  input->Key(KeyCode::H, true);  // held, not pressed again
  // No frame has run since H went down: the horn sounds within the Key call, unlike the buttons,
  // whose events wait for the next frame. The look-back view below changes at once too.
  EXPECT_EQ(Probe("HUD").horns, 1);

  auto& follow = *engine::Camera::main()->gameObject().GetComponent<engine::BikeCamera>();
  input->Key(KeyCode::C, true);
  EXPECT_TRUE(follow.reverseView);
  input->Key(KeyCode::C, false);
  EXPECT_FALSE(follow.reverseView);
}

TEST_F(PlayerInputTest, LosingTheFocusLetsGoOfHeldButtons) {
  input->Key(KeyCode::D, true);
  input->Key(KeyCode::C, true);
  engine.RunFrame();
  // Neither D nor C gets a key-up here. ReleaseKeys has to end the button's press, which counts as
  // a click, and turn the camera forward again.
  input->ReleaseKeys();
  engine.RunFrame();
  EXPECT_EQ(Calls("Right"), "1/1/1");
  EXPECT_FALSE(engine::Camera::main()->gameObject().GetComponent<engine::BikeCamera>()->reverseView);
}

TEST_F(PlayerInputTest, KeysOfButtonsTheScreenLacksDoNothingQuietly) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so it has to be taken off before the test returns.
  engine::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  engine::GameObject::Find("LeftKick")->SetActive(false);
  input->Key(KeyCode::Q, true);
  engine.RunFrame();
  input->Key(KeyCode::Q, false);
  engine.RunFrame();
  engine::SetLogSink({});
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(lines.empty()) << lines.front();
  // The two results are joined without a space: 0/0/0 and 0/0/0.
  EXPECT_EQ(Calls("Gas") + Calls("pause_button"), "0/0/00/0/0");
}

TEST_F(PlayerInputTest, FingersAndTheMouseArePointers) {
  // The id needs more than 32 bits; cut down to 32 it would become 0.
  const std::int64_t bigFinger = std::int64_t{1} << 40;  // as SDL numbers them
  input->OnTouch(bigFinger, engine::FingerPhase::Began, PointOf("Gas"));
  input->OnTouch(7, engine::FingerPhase::Began, PointOf("Left"));
  input->OnMouseButton(engine::MouseButton::Left, true, PointOf("Brake"));
  engine.RunFrame();
  // Three pointers went down in the same frame, and each holds its own button without disturbing
  // the others.
  EXPECT_EQ(Calls("Gas") + " " + Calls("Left") + " " + Calls("Brake"), "1/0/0 1/0/0 1/0/0");
  input->OnTouch(bigFinger, engine::FingerPhase::Moved, PointOf("Right"));  // slides off: Gas still held
  input->OnTouch(7, engine::FingerPhase::Ended, PointOf("Left"));
  input->OnMouseButton(engine::MouseButton::Left, false, PointOf("Brake"));
  engine.RunFrame();
  EXPECT_EQ(Calls("Gas") + " " + Calls("Left") + " " + Calls("Brake"), "1/0/0 1/1/1 1/1/1");
  input->OnTouch(bigFinger, engine::FingerPhase::Ended, PointOf("Right"));
  engine.RunFrame();
  EXPECT_EQ(Calls("Gas"), "1/1/0");  // released away from it: no click
  // Sliding onto a button with a finger already down does not press it, nor does letting go there.
  EXPECT_EQ(Calls("Right"), "0/0/0");
}

TEST_F(PlayerInputTest, WindowKeysAreKeyCodesAndRepeatsAreIgnored) {
  input->OnKey(engine::Key::W, true, false);
  // The last argument marks a repeat. Were it counted as another press, the single release of W
  // below would not be enough to let go of Gas.
  input->OnKey(engine::Key::W, true, true);
  input->OnKey(engine::Key::Up, true, false);
  engine.RunFrame();
  input->OnKey(engine::Key::W, false, false);
  input->OnKey(engine::Key::Up, false, false);
  engine.RunFrame();
  EXPECT_EQ(Calls("Gas"), "1/1/1");
  input->OnKey(engine::Key::Unknown, true, false);  // no KeyCode: nothing
  input->OnKey(engine::Key::Slash, true, false);
  std::vector<engine::InputEvent> queued;
  // The frames run above have already taken the Gas events, so whatever Poll handed over here
  // would come from the two keys just pressed.
  input->Poll(queued);
  EXPECT_TRUE(queued.empty());
}

}  // namespace
}  // namespace app
