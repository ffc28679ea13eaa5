// Keys, touches and the mouse across frames, from a script, as components read them.
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/log.h"
#include "platform/engine/trace.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/files.h"

namespace engine::testing_ui {
namespace {

// What a component sees of one key in its Update, frame after frame.
class KeyWatcher : public Behaviour {
 public:
  KeyCode key = KeyCode::W;
  // One entry per Update, three places in fixed order: held, went down, went up, with a dash for
  // no. A press and release inside one frame reads "-DU": both edges show, yet the key is not
  // held.
  std::vector<std::string> seen;
  void Update() override {
    std::string s;
    s += Input::GetKey(key) ? 'H' : '-';
    s += Input::GetKeyDown(key) ? 'D' : '-';
    s += Input::GetKeyUp(key) ? 'U' : '-';
    seen.push_back(s);
  }
};

// A screen that goes back every frame while the back key is held.
class BackKeyScreen : public Behaviour {
 public:
  // Counts frames rather than presses, because Update asks for the held state and not for the down
  // edge.
  int backs = 0;
  void Update() override {
    if (Input::GetKey(KeyCode::Escape)) ++backs;
  }
};

class InputTest : public UiFixture {
 protected:
  // The base fixture is built before this member, so its engine already exists when the script is
  // installed in it.
  ScriptedInput& script = ScriptedInput::Install(engine);
};

TEST_F(InputTest, KeyEdgesLastOneFrameAndHoldingLastsUntilRelease) {
  KeyWatcher& watcher = GameObject::Create("watcher").AddComponent<KeyWatcher>();
  // Script calls made before a RunFrame are what that frame shows, so the six RunFrame calls below
  // give the six entries compared at the end.
  script.KeyDown(KeyCode::W);
  engine.RunFrame();
  script.KeyDown(KeyCode::W);  // auto-repeat of a held key: no new edge
  engine.RunFrame();
  script.KeyUp(KeyCode::W);
  engine.RunFrame();
  engine.RunFrame();
  script.KeyDown(KeyCode::W);  // a tap shorter than a frame shows both edges
  script.KeyUp(KeyCode::W);
  script.KeyUp(KeyCode::A);  // never pressed: nothing
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"HD-", "H--", "--U", "---", "-DU", "---"}));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
  // Codes outside the range of keys, past the end or negative, read as not held.
  EXPECT_FALSE(Input::GetKey(KeyCode::Count));
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-4)));
}

TEST_F(InputTest, HoldingTheBackKeyGoesBackEveryFrame) {
  BackKeyScreen& screen = GameObject::Create("mode screen").AddComponent<BackKeyScreen>();
  script.KeyDown(KeyCode::Escape);
  // Three frames with the key held give 3; the two frames after the release add nothing.
  engine.RunFrames(3);
  script.KeyUp(KeyCode::Escape);
  engine.RunFrames(2);
  EXPECT_EQ(screen.backs, 3);
}

TEST_F(InputTest, TwoFingersHoldGasAndLeftTogether) {
  HoldProbe& gas = MakeHold("Gas", {-4, -2, 0});
  HoldProbe& left = MakeHold("Left", {4, -2, 0});
  ASSERT_TRUE(script.PointerDownOn(0, "Gas"));
  ASSERT_TRUE(script.PointerDownOn(1, "Left"));
  engine.RunFrame();
  EXPECT_TRUE(gas.pressing && left.pressing);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  // The hud maps one unit to 100 pixels with x = 0 at pixel 640, so the button at x = 4 is touched
  // at 1040.
  EXPECT_FLOAT_EQ(Input::GetTouch(1).position.x, 640 + 400);

  engine.RunFrames(10);
  EXPECT_TRUE(gas.pressing && left.pressing);
  // Nothing is scripted during those ten frames, so the touch has left Began but the hold goes on.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  // The move and the release fall into the same frame: the touch is reported as Ended and still
  // carries its last step, (4.2 - 4) * 100 = 20 pixels.
  script.PointerMove(1, OnHud(4.2f, -2));
  script.PointerUp(1, OnHud(4.2f, -2));
  engine.RunFrame();
  EXPECT_TRUE(gas.pressing);
  EXPECT_FALSE(left.pressing);
  ASSERT_EQ(Input::touchCount(), 2);  // an ended touch stays for its frame
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(Input::GetTouch(1).deltaPosition.x, 20);
  engine.RunFrame();
  EXPECT_EQ(Input::touchCount(), 1);
  // Indexes run from 0 to touchCount() - 1, so with one touch left both 1 and -1 throw.
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);

  // The button that was pressed still gets its "up" although the finger ends elsewhere, but no
  // "click".
  script.PointerUp(0, OnHud(0, 3));  // lifted away from the button
  engine.RunFrame();
  EXPECT_FALSE(gas.pressing);
  EXPECT_EQ(gas.calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(InputTest, ATapOnANamedObjectClicksItThroughItsCamera) {
  const std::string tracePath = (testsupport::FreshDir("trace") / "trace.jsonl").string();
  engine.SetTrace(Trace::Open(tracePath));
  Camera& world = MakeCamera("Main Camera", 0, {0, 2, -10});
  world.orthographic = false;
  world.transform().SetEulerAngles({10, 0, 0});
  // The masks split the scene: hud draws only layer 5, where Play is put, and the world camera
  // only layer 0. Each tap lands only if the object's position is projected through the camera
  // that sees it.
  hud.cullingMask = 1u << 5;
  world.cullingMask = 1u;
  Button& sign = Make<Button>("Sign", {3, 1, 8});  // seen in perspective
  sign.onClick.AddBinding(receiver.gameObject(), "Take", 7);
  Button& play = Make<Button>("Play", {-2, 1, 0});
  play.gameObject().SetLayer(5);
  play.onClick.AddBinding(receiver.gameObject(), "Named", std::string("race"));

  ASSERT_TRUE(script.Tap("Sign"));
  ASSERT_TRUE(script.Tap("Play", 4));
  // Two taps queue four entries, and the single frame below works through them all: both clicks
  // arrive in it, in the order scripted.
  EXPECT_EQ(script.pending(), 4);
  engine.RunFrame();
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Take 7", "Named race"}));
  std::ifstream in(tracePath);
  std::stringstream trace;
  trace << in.rdbuf();
  EXPECT_NE(trace.str().find(R"("method":"Named","arg":"race","via":"ui")"), std::string::npos) << trace.str();

  LogCapture log;
  EXPECT_FALSE(script.Tap("Nowhere"));
  // An inactive object counts as not found, just like an unknown name: the call returns false,
  // queues nothing and logs one line, hence the count of 2.
  play.gameObject().SetActive(false);
  EXPECT_FALSE(script.PointerDownOn(0, "Play"));
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(log.Count("scripted input: no object"), 2);
}

TEST_F(InputTest, TheMousesLeftButtonPointsAndItsEdgesShow) {
  HoldProbe& button = MakeHold("button", {1, 1, 0});
  script.MouseMove(OnHud(1, 1));
  script.MouseDown(1, OnHud(1, 1));  // the right button does not point
  engine.RunFrame();
  EXPECT_TRUE(button.calls.empty());
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  script.MouseUp(1, OnHud(1, 1));
  script.MouseDown(0, OnHud(1, 1));
  engine.RunFrame();
  EXPECT_TRUE(Input::GetMouseButton(0) && Input::GetMouseButtonDown(0) && Input::GetMouseButtonUp(1));
  // A button number that does not exist reads as not held.
  EXPECT_FALSE(Input::GetMouseButton(1) || Input::GetMouseButton(7));
  EXPECT_EQ(Input::touchCount(), 0);  // the mouse is not a touch
  EXPECT_EQ(events().pressedBy(kMousePointerId), &button.gameObject());
  // Released 0.2 units from where it was pressed, still on the button, so a click follows the up.
  // The pointer then stands at 640 + 1.2 * 100 = 760.
  script.MouseUp(0, OnHud(1.2f, 1));
  engine.RunFrame();
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 760);
  EXPECT_EQ(button.calls, (std::vector<std::string>{"down", "up", "click"}));
}

// The first two reads happen before any Engine exists, the rest with an engine that has no script
// installed. State queries answer false or zero in both cases, while GetTouch throws because no
// index is valid.
TEST(InputWithoutASystem, ReadsAsNothingHeld) {
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
  Engine engine;
  engine.RunFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

}  // namespace
}  // namespace engine::testing_ui
