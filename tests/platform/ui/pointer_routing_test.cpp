// Which box a pointer hits, and what the pressed object hears.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_button.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

using RoutingTest = UiFixture;

// Both cameras sit at (0, 0, -10) with the same orthographic size, so a screen point from OnHud
// means the same world x and y through either one. What differs is depth, 10 against 0, and which
// layers each draws.
TEST_F(RoutingTest, HigherCameraTakesThePointerFirstAndLetsMissesThrough) {
  constexpr int kHudLayer = 5;
  hud.cullingMask = 1u << kHudLayer;
  Camera& world = MakeCamera("World", 0, {0, 0, -10});
  // The two masks are complements: a layer is drawn by exactly one of the cameras, so the name
  // that is hit also tells which camera answered.
  world.cullingMask = ~(1u << kHudLayer);
  Make<PointerTarget>("hud button", {0, 0, 0}).gameObject().SetLayer(kHudLayer);
  Make<PointerTarget>("world button", {0, 0, 5});
  Make<PointerTarget>("world only", {3, 0, 5});

  EXPECT_EQ(HitName(OnHud(0, 0)), "hud button");
  EXPECT_EQ(HitName(OnHud(3, 0)), "world only");  // nothing of the HUD's there
  EXPECT_EQ(HitName(OnHud(5, 0)), "nothing");
  // Now below World's depth of 0. The HUD's button is still the nearer box (z 0 against 5), so
  // losing here shows that camera order is settled before distance.
  hud.depth = -5;
  EXPECT_EQ(HitName(OnHud(0, 0)), "world button");
}

// A camera drawing into a box of the screen (a mini-map over the race) takes the pointers inside
// its box only, through its own view; what the race's camera shows under the box is out of reach.
TEST_F(RoutingTest, ACameraDrawingIntoABoxTakesPointersThereOnlyAndHidesWhatIsUnder) {
  // The fixture's HUD camera (depth 10) still comes before the map, but nothing in this test is on
  // its layer, so it lets each pointer through to the map or the world.
  constexpr int kHudLayer = 5, kMapLayer = 6;
  hud.cullingMask = 1u << kHudLayer;
  Camera& world = MakeCamera("World", 0, {0, 0, -10});
  // Bit 0 alone: the world boxes below are left on the layer they are created with, while the pin
  // is moved to the map's.
  world.cullingMask = 1u;
  Camera& map = MakeCamera("Map", 2, {100, 0, -10});
  map.cullingMask = 1u << kMapLayer;
  map.clearFlags = CameraClearFlags::SolidColor;
  map.rect = {0.75f, 0.5f, 0.25f, 0.5f};  // pixels 960 to 1280 across, 360 to 720 up
  map.orthographicSize = 1;               // 2 units across 360 pixels
  Make<PointerTarget>("world button", {4.5f, 2, 5});  // under the map's box
  Make<PointerTarget>("world beside", {4.5f, -2, 5});
  Make<PointerTarget>("map pin", {100 + 0.5f, 0.5f, 5}).gameObject().SetLayer(kMapLayer);
  // The box's middle is (960 + 160, 360 + 180) = (1120, 540), and 360 pixels over 2 units make 180
  // per unit. So 90 pixels are half a unit, which is world (100.5, 0.5), where the pin stands.
  const Vector2 pin{1120 + 90, 540 + 90};  // half a unit right of and above the box's middle

  EXPECT_EQ(HitName(pin), "map pin");
  // The way back, from object to screen, has to go through the same camera and box as the hit did,
  // or a scripted tap would land somewhere else.
  const Vector2 shown = events().ScreenPointOf(*GameObject::Find("map pin")->GetComponent<PointerTarget>()).value();
  EXPECT_NEAR(shown.x, pin.x, 0.01f);
  EXPECT_NEAR(shown.y, pin.y, 0.01f);
  // World (4.5, 2) is screen (1090, 560), inside the map's box; (4.5, -2) is (1090, 160), below
  // its lower edge at 360.
  EXPECT_EQ(HitName(OnHud(4.5f, 2)), "nothing") << "a tap on the map reached the race behind it";
  EXPECT_EQ(HitName(OnHud(4.5f, -2)), "world beside");
  // The map's view shows nothing outside its box: a pin there is neither hit nor tapped.
  GameObject::Find("map pin")->transform().SetPosition({100 + 4.5f, -2, 5});
  EXPECT_EQ(HitName(OnHud(4.5f, -2)), "world beside");
  // The map's view reaches 1 unit up and down and about 0.89 to each side of (100, 0). A pin 4.5
  // to the right and 2 down is outside it, so the result is empty and must be checked before use.
  EXPECT_FALSE(events().ScreenPointOf(*GameObject::Find("map pin")->GetComponent<PointerTarget>()).has_value());
}

TEST_F(RoutingTest, UnderOneCameraSortingOrderThenNearestThenLatestWins) {
  struct Case {
    const char* what;
    float zFirst, zSecond;
    int orderFirst, orderSecond;
    const char* winner;
  };
  // The camera looks along +z from z -10, so the smaller z is the nearer box. Each row settles a
  // tie that the rule before it leaves open.
  const Case cases[] = {
      {"nearer first", 0, 1, 0, 0, "first"},
      {"nearer second", 1, 0, 0, 0, "second"},
      {"order beats distance", 0, 1, 0, 1, "second"},
      {"same place: created last", 0, 0, 0, 0, "second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointerTarget& first = Make<PointerTarget>("first", {0, 0, c.zFirst});
    // Shifted by 0.2 so that the boxes overlap without matching: x 0.1 is in both, while x -0.4 is
    // 0.6 from the second's centre and out of its reach.
    PointerTarget& second = Make<PointerTarget>("second", {0.2f, 0, c.zSecond});
    first.sortingOrder = c.orderFirst;
    second.sortingOrder = c.orderSecond;
    EXPECT_EQ(HitName(OnHud(0.1f, 0)), c.winner);
    EXPECT_EQ(HitName(OnHud(-0.4f, 0)), "first");  // only the first reaches there
    // No frame runs between rows, so destroyed boxes have to leave the hit test at once, or one
    // row's boxes would mix with the next's.
    Destroy(first.gameObject());
    Destroy(second.gameObject());
  }
}

// Each row makes one change to a box that was just hit, then expects neither a hit nor a call to
// its handler.
TEST_F(RoutingTest, HiddenOrSwitchedOffBoxesAreNeverHit) {
  struct Case {
    const char* what;
    std::function<void(Image&)> change;
  };
  const Case cases[] = {
      {"object inactive", [](Image& i) { i.gameObject().SetActive(false); }},
      {"parent inactive",
       [](Image& i) {
         // The image's own active flag stays on here; it has to be skipped because of its
         // ancestor.
         GameObject& parent = GameObject::Create("parent");
         i.transform().SetParent(&parent.transform());
         parent.SetActive(false);
       }},
      {"component disabled", [](Image& i) { i.SetEnabled(false); }},
      {"not a raycast target", [](Image& i) { i.raycastTarget = false; }},
      {"Ignore Raycast layer", [](Image& i) { i.gameObject().SetLayer(kIgnoreRaycastLayer); }},
      {"layer the camera does not draw", [](Image& i) { i.gameObject().SetLayer(7); }},
      {"scaled to nothing", [](Image& i) { i.transform().SetLocalScale({0, 0, 0}); }},
      {"behind the camera", [](Image& i) { i.transform().SetPosition({0, 0, -20}); }},
      {"beyond the far plane", [](Image& i) { i.transform().SetPosition({0, 0, 2000}); }},
      {"turned edge-on", [](Image& i) { i.transform().SetEulerAngles({0, 90, 0}); }},
      {"destroyed", [](Image& i) { Destroy(i.gameObject()); }},
  };
  // Only layer 7 is left out, so the row that moves the image there tests the mask and the other
  // rows are still drawn.
  hud.cullingMask = ~(1u << 7);
  const Vector2 kSpot = OnHud(0.2f, 0.1f);  // off the centre line, which an edge-on box still grazes
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image& image = Make<Image>("image", {0, 0, 0});
    // Held through Ref because the last row destroys the object: the handle can be tested
    // afterwards, a plain reference cannot.
    Ref<HoldProbe> probe(image.gameObject().AddComponent<HoldProbe>());
    Ref<GameObject> object(image.gameObject());
    // Without a hit beforehand, "nothing" after the change would prove nothing.
    EXPECT_EQ(HitName(kSpot), "image");
    c.change(image);
    EXPECT_EQ(HitName(kSpot), "nothing");
    Tap(kSpot);
    if (probe) {
      EXPECT_TRUE(probe->calls.empty());
    }
    Destroy(object);
  }
}

TEST_F(RoutingTest, TwoPointersHoldTwoButtonsAtOnce) {
  HoldProbe& gas = MakeHold("Gas", {-2, 0, 0});
  HoldProbe& left = MakeHold("Left", {2, 0, 0});
  events().PointerDown(0, OnHud(-2, 0));
  // Ids 0 and 1 are separate fingers, and each keeps its own pressed object until its own release.
  events().PointerDown(1, OnHud(2, 0.3f));
  EXPECT_TRUE(gas.pressing);
  EXPECT_TRUE(left.pressing);
  EXPECT_EQ(events().pressedBy(0), &gas.gameObject());
  EXPECT_EQ(events().pressedBy(1), &left.gameObject());

  // Still over the same box, so the release counts as a click. The move itself adds nothing to the
  // probe's calls.
  events().PointerMove(1, OnHud(2.1f, 0));
  events().PointerUp(1, OnHud(2.1f, 0));
  EXPECT_TRUE(gas.pressing);
  EXPECT_FALSE(left.pressing);
  EXPECT_EQ(left.calls, (std::vector<std::string>{"down", "up", "click"}));
  events().PointerUp(0, OnHud(-2, 0));
  EXPECT_EQ(gas.calls, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(events().pressedBy(0), nullptr);
}

// The release goes to the object that took the press, not to the one now under the pointer; a
// click also needs the pointer to end on the pressed object.
TEST_F(RoutingTest, ReleaseElsewhereStillReleasesWithoutAClick) {
  HoldProbe& brake = MakeHold("Brake", {-2, 0, 0});
  HoldProbe& other = MakeHold("Other", {2, 0, 0});
  events().PointerDown(3, OnHud(-2, 0));
  events().PointerMove(3, OnHud(0, 3));
  events().PointerUp(3, OnHud(2, 0));  // over another button
  EXPECT_FALSE(brake.pressing);
  EXPECT_EQ(brake.calls, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(other.calls.empty());

  events().PointerDown(3, OnHud(-2, 0));
  events().PointerDown(3, OnHud(2, 0));  // a missed release: the first press ends, no click
  // The list carries on from the first press, hence two pairs. The first button hears "up"
  // although the pointer never sent one, so it can't stay held.
  EXPECT_EQ(brake.calls, (std::vector<std::string>{"down", "up", "down", "up"}));
  EXPECT_TRUE(other.pressing);
}

TEST_F(RoutingTest, APressOnAChildBoxGoesToTheNearestHandler) {
  HoldProbe& panel = MakeHold("panel", {0, 0, 1});
  // Two units to the side, beyond the panel's own box, so the tap can only hit the icon and has to
  // climb to its parent to find a HoldProbe.
  Make<Image>("icon", {2, 0, 0}, &panel.transform());  // a plain picture, no handler of its own
  Tap(OnHud(2, 0));
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(RoutingTest, ReceiversThatGoAwayMidPressAreSkipped) {
  HoldProbe& gas = MakeHold("Gas", {0, 0, 0});
  events().PointerDown(0, OnHud(0, 0));
  gas.SetEnabled(false);
  events().PointerUp(0, OnHud(0, 0));
  // With no "up" delivered, the probe's pressing flag stays true: a handler that must let go has
  // to do it when it is disabled.
  EXPECT_EQ(gas.calls, (std::vector<std::string>{"down"}));

  gas.SetEnabled(true);
  events().PointerDown(0, OnHud(0, 0));
  // The pointer is still down on the object. From here gas is not read again, and the move and
  // release must find their target gone.
  Destroy(gas.gameObject());
  events().PointerMove(0, OnHud(0.1f, 0));
  events().PointerUp(0, OnHud(0, 0));
  EXPECT_EQ(events().pressedBy(0), nullptr);
}

TEST_F(RoutingTest, SpriteButtonSendsPressReleaseAndClickByName) {
  SpriteButton& button = Make<SpriteButton>("Play", {1, 1, 0});
  button.targetObject = receiver.gameObject();
  button.pressedMethod = "Pressed";
  button.releasedMethod = "Released";
  button.clickedMethod = "Clicked";
  // Writes into the receiver's own list, so the one comparison also checks that the sound comes
  // between the release and the click call.
  button.clickSound = [this] { receiver.calls.push_back("sound"); };
  Tap(OnHud(1, 1));
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Pressed", "Released", "sound", "Clicked"}));

  receiver.calls.clear();
  button.SetEnabled(false);  // the toolkit's way to make a button inert
  Tap(OnHud(1, 1));
  button.SetEnabled(true);
  button.targetObject = nullptr;
  Tap(OnHud(1, 1));
  // One "sound" for two taps: the disabled button did nothing, and the one without a target still
  // clicked but had nobody to call.
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"sound"}));
}

TEST_F(RoutingTest, AButtonThatDestroysItselfOnClickIsSafe) {
  Button& button = Make<Button>("close", {0, 0, 0});
  int clicks = 0;
  button.onClick.AddListener([&] {
    ++clicks;
    Destroy(button.gameObject());
  });
  button.onClick.AddListener([&] { ++clicks; });  // the rest still run this time
  // The first tap runs both listeners, giving 2. The second comes while the object is destroyed
  // but not yet freed, the third after it is freed, and neither may add to the count.
  Tap(OnHud(0, 0));
  Tap(OnHud(0, 0));
  engine.RunFrame();  // frees it
  Tap(OnHud(0, 0));
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine::testing_ui
