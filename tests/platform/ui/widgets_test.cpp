// What each widget does when used, and where its bindings land.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/engine/trace.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/files.h"

namespace engine::testing_ui {
namespace {

using WidgetTest = UiFixture;
using Calls = std::vector<std::string>;

using testsupport::ReadFile;

TEST_F(WidgetTest, ATapRunsTheButtonsBindingsThenItsListeners) {
  const std::string tracePath = (testsupport::FreshDir("trace") / "trace.jsonl").string();
  engine.SetTrace(Trace::Open(tracePath));
  Button& button = Make<Button>("Level3", {-1, 0, 0});
  // Added before the bindings yet expected last: bindings run first, whatever the order of adding.
  button.onClick.AddListener([this] { receiver.calls.push_back("listener"); });
  button.onClick.AddBinding(receiver.gameObject(), "Take", 3);
  // The stored object reference arrives as the GameObject* that Picked takes, just as the 3 above
  // arrives as Take's int.
  button.onClick.AddBinding(receiver.gameObject(), "Picked", Ref<GameObject>(button.gameObject()));
  Tap(OnHud(-1, 0.4f));
  EXPECT_EQ(receiver.calls, (Calls{"Take 3", "Picked Level3", "listener"}));

  const std::string trace = ReadFile(tracePath);
  EXPECT_NE(trace.find(R"("ev":"pointer","phase":"click","id":0)"), std::string::npos) << trace;
  EXPECT_NE(trace.find(R"("ev":"call","object":"receiver","component":"Receiver","method":"Take","arg":3,"via":"ui")"),
            std::string::npos)
      << trace;

  receiver.calls.clear();
  button.interactable = false;  // still holds the pointer, does nothing
  // Same place but farther from the camera. If the inert button let the pointer through, this one
  // would record "Clicked".
  Make<Button>("behind", {-1, 0, 5}).onClick.AddBinding(receiver.gameObject(), "Clicked");
  Tap(OnHud(-1, 0));
  EXPECT_TRUE(receiver.calls.empty());
  EXPECT_FALSE(button.Click());
  button.interactable = true;
  EXPECT_TRUE(button.Click());
  // Two bindings and one listener, all from the Click() call: the one refused while inert returned
  // false and ran nothing.
  EXPECT_EQ(receiver.calls.size(), 3u);
}

TEST_F(WidgetTest, BindingToAGoneTargetLogsAndTheRestStillRun) {
  Button& button = Make<Button>("b", {0, 0, 0});
  GameObject& gone = GameObject::Create("gone");
  button.onClick.AddBinding(gone, "Clicked");
  button.onClick.AddBinding(receiver.gameObject(), "Clicked");
  // Destroyed after binding and before the tap, so the binding finds its target missing only when
  // it is run.
  Destroy(gone);
  LogCapture log;
  Tap(OnHud(0, 0));
  EXPECT_TRUE(log.Contains("binding Clicked of b Button has no target")) << log.text();
  EXPECT_EQ(receiver.calls, (Calls{"Clicked"}));
}

TEST_F(WidgetTest, SliderFollowsThePointerAlongItsBoxAndReportsChanges) {
  // 4 units wide, from x -2 (minValue) to 2 (maxValue).
  Slider& slider = Make<Slider>("focus", {0, -1, 0});
  slider.size = {4, 0.5f};
  slider.maxValue = 10;
  // Bound without an argument, so it receives the slider's new value; the next binding has a fixed
  // argument and gets that instead.
  slider.onValueChanged.AddBinding(receiver.gameObject(), "Focus");
  slider.onValueChanged.AddBinding(receiver.gameObject(), "Picked", Ref<GameObject>(slider.gameObject()));
  float heard = -1;
  slider.onValueChanged.AddListener([&](float v) { heard = v; });

  // x -1 is (-1 + 2) / 4 = 0.25 of the width, and 0.25 of the range 0 to 10 is 2.5. The press
  // alone sets the value, with no drag needed.
  events().PointerDown(0, OnHud(-1, -1));  // a quarter along
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
  EXPECT_EQ(receiver.calls, (Calls{"Focus 2.500000", "Picked focus"}));
  events().PointerMove(0, OnHud(1, 2));  // dragging off the box keeps following along x
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  // Past the right end the position is clamped to the maximum, so x 9 gives 10.
  events().PointerMove(0, OnHud(9, -1));
  EXPECT_FLOAT_EQ(slider.value(), 10);
  EXPECT_FLOAT_EQ(heard, 10);
  events().PointerUp(0, OnHud(9, -1));

  receiver.calls.clear();
  slider.SetValue(10);  // unchanged: no report
  slider.SetValueWithoutNotify(4);
  // NaN is dropped: the value stays at the 4 set silently just before, and nothing is reported.
  slider.SetValue(std::nanf(""));
  EXPECT_TRUE(receiver.calls.empty());
  EXPECT_FLOAT_EQ(slider.value(), 4);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.4f);

  slider.wholeNumbers = true;
  // Below the minimum, so it is clamped to 0. With whole numbers on, 6.6 below is rounded to 7,
  // not cut to 6.
  slider.SetValue(-3);
  EXPECT_FLOAT_EQ(slider.value(), 0);
  slider.SetValue(6.6f);
  EXPECT_FLOAT_EQ(slider.value(), 7);
  slider.interactable = false;
  // The left end, which would set 0 if the slider were still interactable.
  Tap(OnHud(-2, -1));
  EXPECT_FLOAT_EQ(slider.value(), 7);
}

TEST_F(WidgetTest, ToggleFlipsOnClick) {
  Toggle& toggle = Make<Toggle>("music", {0, 0, 0});
  toggle.onValueChanged.AddBinding(receiver.gameObject(), "Switch");
  Tap(OnHud(0, 0));
  Tap(OnHud(0, 0));
  // Silent, so the receiver's list stays at the two taps. Starting from on, the next tap would
  // switch it off if it still worked.
  toggle.SetIsOnWithoutNotify(true);
  toggle.interactable = false;
  Tap(OnHud(0, 0));
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(receiver.calls, (Calls{"Switch on", "Switch off"}));
}

TEST_F(WidgetTest, InputFieldKeepsItsLimitInCharactersAndReportsTheEndOfAnEdit) {
  InputField& field = Make<InputField>("level", {0, 0, 0});
  field.characterLimit = 4;
  field.onEndEdit.AddBinding(receiver.gameObject(), "Named");
  field.SetText("h\xC3\xA9llo");  // "héllo": the é is two bytes, one character
  // Four characters in five bytes. A limit counted in bytes would have lost the second l, and
  // could cut a longer character in half.
  EXPECT_EQ(field.text(), "h\xC3\xA9ll");
  // Returns false and reports nothing, which is why the list at the end holds a single "Named".
  EXPECT_FALSE(field.EndEdit());  // not focused
  Tap(OnHud(0, 0));
  EXPECT_TRUE(field.isFocused());
  EXPECT_TRUE(field.EndEdit());
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(receiver.calls, (Calls{"Named h\xC3\xA9ll"}));
}

// The scale is the smaller of width / 1280 and height / 640, and the half extents are half the
// screen over 100 x scale. For 2560 x 1080 that is min(2, 1.6875) = 1.6875, so 1280 / 168.75 =
// 7.585 across and 540 / 168.75 = 3.2 up.
TEST_F(WidgetTest, HudCameraKeepsItsWholeLayoutInViewAtAnyScreenShape) {
  GameObject* object = nullptr;
  engine.Build([&] {
    object = &GameObject::Create("tk2dCamera");
    object->transform().SetPosition({0, 0, -10});
    object->AddComponent<HudCamera>().nativeHeight = 640;  // set before it wakes: 12.8 x 6.4 units
  });
  // Only HudCamera was added above, so the Camera has to come with it.
  Camera* camera = object->GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->orthographic);
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
  HudCamera& helper = *object->GetComponent<HudCamera>();
  struct Case {
    int width, height;
    float scale, halfWidth, halfHeight;
  };
  const Case cases[] = {
      {1920, 1280, 1.5f, 6.4f, 4.2666667f},  // taller than the layout: more above and below
      {2560, 1280, 2.0f, 6.4f, 3.2f},        // its own shape
      {2560, 1080, 1.6875f, 7.5851851f, 3.2f},  // wider: more to the sides
      {800, 600, 0.625f, 6.4f, 4.8f},
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    engine.RunFrame();  // a live resize: the camera follows in its next frame
    EXPECT_FLOAT_EQ(helper.scale(), c.scale) << c.width << "x" << c.height;
    EXPECT_NEAR(helper.halfExtents().x, c.halfWidth, 1e-4f) << c.width << "x" << c.height;
    EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 1e-4f) << c.width << "x" << c.height;
    // The layout's corner is on screen, the view's edge is the screen's.
    const Vector3 corner = camera->WorldToScreenPoint({6.4f, 3.2f, 0});
    EXPECT_LE(corner.x, c.width + 1e-2f);
    EXPECT_LE(corner.y, c.height + 1e-2f);
    // The point at the top of the view must land on the top pixel row, which ties the reported
    // extent to what the camera really projects.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, c.halfHeight, 0}).y, c.height, 1e-2f);
  }
  // OnHud's numbers hold only at this size, so it is put back for whatever runs next.
  Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace engine::testing_ui
