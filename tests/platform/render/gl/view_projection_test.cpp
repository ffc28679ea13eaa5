#include "platform/render/gl/view_projection.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/screen.h"

namespace engine {
namespace {

// The renderer's matrices must put a point on the same pixel as Camera's own maths.
TEST(ViewProjection, AgreesWithCameraScreenPoints) {
  Engine engine;
  Screen::SetSize(320, 180);
  Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
  camera.transform().SetPosition({1, 2, -3});
  camera.transform().SetEulerAngles({10, 30, 0});
  const Vector3 points[] = {{0, 0, 5}, {2, 3, 8}, {-4, 1, 20}};
  for (bool ortho : {false, true}) {
    camera.orthographic = ortho;
    const ViewProjection vp = ViewProjection::Of(camera, Camera::aspect());
    for (Vector3 p : points) {
      SCOPED_TRACE(ortho ? "orthographic" : "perspective");
      const ClipPoint c = ToClip(vp.viewProjection, p);
      const Vector3 screen = camera.WorldToScreenPoint(p);
      EXPECT_NEAR((c.x / c.w * 0.5f + 0.5f) * 320, screen.x, 1e-2f);
      EXPECT_NEAR((c.y / c.w * 0.5f + 0.5f) * 180, screen.y, 1e-2f);
      EXPECT_NEAR(vp.Depth(p), screen.z, 1e-4f);
      EXPECT_GT(c.z / c.w, -1.0f);  // inside the clip planes
      EXPECT_LT(c.z / c.w, 1.0f);
    }
  }
  // Near and far planes land on the ends of the depth range.
  camera.orthographic = false;
  camera.transform().SetPositionAndRotation({}, Quaternion::identity());
  const ViewProjection vp = ViewProjection::Of(camera, 1);
  const ClipPoint nearPoint = ToClip(vp.viewProjection, {0, 0, camera.nearClipPlane});
  const ClipPoint farPoint = ToClip(vp.viewProjection, {0, 0, camera.farClipPlane});
  EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-4f);
  EXPECT_NEAR(farPoint.z / farPoint.w, 1, 1e-3f);
  Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace engine
