/*
 * Checks how a camera maps between world points, screen pixels and rays, and how cameras are
 * listed, chosen as main and filtered by layer. The tests build cameras through one helper, set
 * their public fields and compare results with hand-worked numbers or with the inverse mapping.
 * Screen points count pixels from the bottom left, with z as the depth along the camera's forward
 * axis. The screen size is shared static state, so the fixture puts it back after each test.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/screen.h"

namespace engine {
namespace {

// The tolerance is absolute and the same for pixels and world units.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public testing::Test {
 protected:
  // Tests that give literal pixels without setting a size, such as the centre at 640, 360, rely on
  // 1280 x 720.
  ~CameraTest() override { Screen::SetSize(1280, 720); }

  Camera& MakeCamera(const char* name, Vector3 position, Vector3 euler, bool orthographic) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = orthographic;
    return camera;
  }

  // GoogleTest makes a new fixture, and so a new engine, for each test; the listing test expects
  // exactly its own cameras.
  Engine engine;
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  struct Setup {
    const char* name;
    Vector3 position, euler;
    bool orthographic;
    float size;  // orthographicSize or fieldOfView
    int width, height;
    ViewportRect rect = {};
  };
  const Setup setups[] = {
      {"ortho", {0, 0, -10}, {0, 0, 0}, true, 3.6f, 1280, 720},
      {"ortho turned", {4, -2, 7}, {20, 135, 10}, true, 5, 800, 1200},
      {"perspective", {0, 1, -5}, {0, 0, 0}, false, 60, 1280, 720},
      {"perspective turned", {-3, 8, 2}, {35, 250, -15}, false, 75, 1920, 1080},
      {"ortho in a box", {4, -2, 7}, {90, 0, 0}, true, 40, 1280, 720, {0.8f, 0.35f, 0.17f, 0.3f}},
      {"perspective in a box", {-3, 8, 2}, {35, 250, -15}, false, 75, 2560, 1080, {0.1f, 0.6f, 0.5f, 0.25f}},
  };
  // Several points lie outside the smaller screen or the viewport boxes, so the mapping must carry
  // on past the edges without clamping.
  const Vector3 screenPoints[] = {{0, 0, 1}, {640, 360, 10}, {1280, 720, 5}, {100, 600, 50}, {1000, 20, 0.5f}};
  for (const Setup& s : setups) {
    SCOPED_TRACE(s.name);
    Screen::SetSize(s.width, s.height);
    Camera& camera = MakeCamera(s.name, s.position, s.euler, s.orthographic);
    // One number fills both fields; the projection in use decides which of them matters.
    camera.orthographicSize = s.size;
    camera.fieldOfView = s.size;
    camera.rect = s.rect;
    for (Vector3 screen : screenPoints) {
      ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen);
    }
    // This point is behind the "ortho turned" camera, which a yaw of 135 degrees faces away from
    // it, so the round trip must hold for negative depths too.
    const Vector3 world{1.5f, -2, 30};
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
  }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeft) {
  // 90 degrees: at 10 units ahead the view is 20 high and 20 * 16/9 wide.
  Camera& perspective = MakeCamera("p", {0, 0, 0}, {0, 0, 0}, false);
  perspective.fieldOfView = 90;
  const float halfWidth = 10 * 1280.0f / 720.0f;
  ExpectNear(perspective.WorldToScreenPoint({0, 0, 10}), {640, 360, 10});
  ExpectNear(perspective.WorldToScreenPoint({-halfWidth, -10, 10}), {0, 0, 10});
  ExpectNear(perspective.WorldToScreenPoint({halfWidth, 10, 10}), {1280, 720, 10});
  EXPECT_LT(perspective.WorldToScreenPoint({0, 0, -10}).z, 0);  // behind

  Camera& ortho = MakeCamera("o", {0, 0, -10}, {0, 180, 0}, true);  // turned to look down -z
  ortho.orthographicSize = 5;
  // The point is 10 units ahead. A size of 5 is half the view's height, so 720 pixels cover 10
  // units, 72 each: 5 units left of centre is 640 - 360 = 280, and 5 up is the top edge, 720.
  const Vector3 leftOfScreen = ortho.WorldToScreenPoint({5, 5, -20});  // +x is on its left now
  ExpectNear(leftOfScreen, {640 - 5 * 720.0f / 10, 720, 10});
}

// A camera drawing into a box of the screen: its view fills the box, with the box's shape.
TEST_F(CameraTest, ACameraDrawingIntoABoxProjectsIntoTheBox) {
  for (const bool orthographic : {true, false}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera& camera = MakeCamera("box", {0, 0, 0}, {0, 0, 0}, orthographic);
    camera.orthographicSize = 5;
    camera.fieldOfView = 90;  // 10 units ahead the view is 20 high, as the orthographic one
    camera.rect = {0.5f, 0.25f, 0.25f, 0.5f};  // pixels 640 to 960 across, 180 to 540 up
    const PixelRect area = camera.pixelRect();
    EXPECT_EQ(area.x, 640);
    EXPECT_EQ(area.y, 180);
    EXPECT_EQ(area.width, 320);
    EXPECT_EQ(area.height, 360);
    // The width follows the box's 320:360 shape, not the screen's 16:9: about 4.44 units each side
    // for the orthographic camera and 8.89 for the perspective one.
    const float depth = 10, halfHigh = orthographic ? 5 : 10, halfWide = halfHigh * 320 / 360;
    ExpectNear(camera.WorldToScreenPoint({0, 0, depth}), {800, 360, depth});
    ExpectNear(camera.WorldToScreenPoint({-halfWide, -halfHigh, depth}), {640, 180, depth});
    ExpectNear(camera.WorldToScreenPoint({halfWide, halfHigh, depth}), {960, 540, depth});
    const Ray middle = camera.ScreenPointToRay({800, 360, 0});
    ExpectNear(middle.direction, {0, 0, 1});
    // The ray starts on the near plane although the screen point's z is 0.
    ExpectNear(middle.origin, {0, 0, camera.nearClipPlane});
    camera.gameObject().SetActive(false);
  }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneThroughTheScreenPoint) {
  Camera& perspective = MakeCamera("p", {1, 2, 3}, {10, 40, 0}, false);
  const Transform& t = perspective.transform();
  Ray center = perspective.ScreenPointToRay({640, 360, 0});
  ExpectNear(center.direction, t.forward());
  ExpectNear(center.origin, t.position() + t.forward() * perspective.nearClipPlane);
  Ray corner = perspective.ScreenPointToRay({1280, 0, 0});
  EXPECT_NEAR(corner.direction.magnitude(), 1, 1e-5f);
  const Vector3 far = perspective.ScreenToWorldPoint({1280, 0, 40});
  // Depth 40 is measured along forward, but the corner ray slants, so the length to travel is the
  // distance between the two points, more than the depth gained.
  ExpectNear(corner.GetPoint(Vector3::Distance(corner.origin, far)), far);

  Camera& ortho = MakeCamera("o", {0, 0, -10}, {0, 30, 0}, true);
  // Orthographic rays all run parallel to forward; the pixel moves the origin instead of the
  // direction.
  Ray side = ortho.ScreenPointToRay({0, 700, 0});
  ExpectNear(side.direction, ortho.transform().forward());
  ExpectNear(side.origin, ortho.ScreenToWorldPoint({0, 700, ortho.nearClipPlane}));
}

TEST_F(CameraTest, CamerasAreListedByDepthAndMainIsTheFirstEnabledTagged) {
  Camera& hud = MakeCamera("hud", {}, {}, true);
  hud.depth = 5;
  Camera& world = MakeCamera("world", {}, {}, false);
  world.depth = -1;
  Camera& inactive = MakeCamera("inactive", {}, {}, false);
  inactive.gameObject().SetActive(false);
  Camera& disabled = MakeCamera("disabled", {}, {}, false);
  disabled.SetEnabled(false);
  Camera& tie = MakeCamera("tie", {}, {}, false);
  tie.depth = 5;
  // Lower depth comes first, and the tie at 5 keeps creation order. Switching off either the
  // object or just the component leaves a camera out.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&world, &hud, &tie}));

  EXPECT_EQ(Camera::main(), nullptr);
  disabled.gameObject().SetTag("MainCamera");
  inactive.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), nullptr);
  tie.gameObject().SetTag("MainCamera");
  world.gameObject().SetTag("MainCamera");
  // The tie camera was tagged first, but world wins with depth -1 against 5.
  EXPECT_EQ(Camera::main(), &world);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  Camera& camera = MakeCamera("c", {}, {}, false);
  camera.cullingMask = 1u << 5;
  EXPECT_TRUE(camera.Renders(5));
  EXPECT_FALSE(camera.Renders(0));
  // Layers run from 0 to 31. Shifting a 32-bit value by -1 or 32 is undefined in C++, so these
  // must be answered without such a shift.
  EXPECT_FALSE(camera.Renders(-1));
  EXPECT_FALSE(camera.Renders(32));
}

TEST_F(CameraTest, ScreenSizeBelowOnePixelIsOne) {
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  // With both sides held at 1 the ratio is 1 / 1, and a zero height never reaches the division.
  EXPECT_EQ(Camera::aspect(), 1);
}

}  // namespace
}  // namespace engine
