/*
 * Maps between world points and screen pixels for a camera, and lists the cameras in use. Both
 * directions of the mapping take the drawn area from pixelRect() and the size of the view from
 * HalfExtentsAt(), so they undo each other only while they share those two. ScreenPointToRay
 * builds on ScreenToWorldPoint. The camera queries read the registry that the constructor joins
 * and filter it on each call.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/small_sort.h"
#include "platform/render/screen.h"

namespace engine {
namespace {

// Keeps the maths finite for a point on the camera's plane or a zero-sized view.
float NonZero(float v) {
  constexpr float kTiny = 1e-6f;
  // The sign is kept, so a point just behind the camera still comes out mirrored; zero counts as
  // positive.
  if (std::fabs(v) >= kTiny) return v;
  return v < 0 ? -kTiny : kTiny;
}

}  // namespace

Camera::Camera() { ComponentRegistry<Camera>::Join(*this); }

// This is the whole screen's ratio; the projections below use the ratio of their own rect instead.
float Camera::aspect() { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

PixelRect PixelRect::Of(const ViewportRect& rect, int pictureWidth, int pictureHeight) {
  // Edges are rounded, not sizes, so neighbouring rects meet without a gap or overlap. In a
  // picture 101 wide, halves at 0 and 0.5 share the edge 50.5, rounded to 51: widths 51 and 50.
  const auto edge = [](float fraction, int size) {
    // A NaN would pass through clamp, and lround has no defined result for it, so non-finite
    // fractions become 0.
    const float f = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    return static_cast<int>(std::lround(f * static_cast<float>(size)));
  };
  const int left = edge(rect.x, pictureWidth), bottom = edge(rect.y, pictureHeight);
  const int right = edge(rect.x + rect.width, pictureWidth), top = edge(rect.y + rect.height, pictureHeight);
  // A negative width or height puts the far edge before the near one; it becomes an empty rect.
  return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

bool PixelRect::Contains(Vector2 point) const {
  // With both edges included, a point on the border of two touching rects lies in both.
  return width > 0 && height > 0 && point.x >= static_cast<float>(x) && point.y >= static_cast<float>(y) &&
         point.x <= static_cast<float>(x + width) && point.y <= static_cast<float>(y + height);
}

PixelRect Camera::pixelRect() const { return PixelRect::Of(rect, Screen::width(), Screen::height()); }

bool Camera::Renders(int layer) const {
  // Shifting a 32-bit mask by a negative count or by 32 and more is undefined, so the range is
  // tested first.
  if (layer < 0 || layer > 31) return false;
  return ((cullingMask >> static_cast<unsigned>(layer)) & 1u) != 0;
}

Vector2 Camera::HalfExtentsAt(float distance, float pictureAspect) const {
  // A 60 degree view at distance 10 is 10 * tan(30) = 5.77 high from the middle; an orthographic
  // one ignores distance.
  const float halfHeight =
      orthographic ? orthographicSize : distance * std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad);
  return {halfHeight * pictureAspect, halfHeight};
}

// The view fills the camera's rect: a screen pixel is placed by its offset into the rect, over
// the rect's size (at least a pixel, so an empty rect keeps the maths finite).
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const PixelRect area = pixelRect();
  const float width = static_cast<float>(std::max(area.width, 1)), height = static_cast<float>(std::max(area.height, 1));
  const Transform& t = transform();
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  const Vector2 half = HalfExtentsAt(local.z, width / height);
  const float ndcX = local.x / NonZero(half.x);
  const float ndcY = local.y / NonZero(half.y);
  // From -1..1 to pixels: ndcX 0.5 in a rect at x 100, 200 wide, gives 0.75 * 200 + 100 = 250.
  return {(ndcX * 0.5f + 0.5f) * width + static_cast<float>(area.x),
          (ndcY * 0.5f + 0.5f) * height + static_cast<float>(area.y), local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const PixelRect area = pixelRect();
  const float width = static_cast<float>(std::max(area.width, 1)), height = static_cast<float>(std::max(area.height, 1));
  // The same steps backwards: pixel 250 in that rect gives 150 / 200 * 2 - 1 = 0.5.
  const float ndcX = (screen.x - static_cast<float>(area.x)) / width * 2.0f - 1.0f;
  const float ndcY = (screen.y - static_cast<float>(area.y)) / height * 2.0f - 1.0f;
  const Vector2 half = HalfExtentsAt(screen.z, width / height);
  const Vector3 local{ndcX * half.x, ndcY * half.y, screen.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  const Transform& t = transform();
  // Perspective rays fan out from the camera's position through the near plane; orthographic ones
  // are all parallel to forward.
  Vector3 direction = orthographic ? t.forward() : (origin - t.position()).normalized();
  if (direction.sqrMagnitude() == 0.0f) direction = t.forward();  // a near plane at 0
  return {origin, direction};
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  GetAllCameras(cameras);
  return cameras;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
  ComponentRegistry<Camera>::Active(Engine::Current(), out);
  std::erase_if(out, [](const Camera* c) { return !c->isActiveAndEnabled(); });
  // The sort must be stable, or cameras of equal depth could swap places.
  StableSortInPlace(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Camera* Camera::main() {
  return ComponentRegistry<Camera>::First(Engine::Current(),
                                          [](const Camera& c) { return c.isActiveAndEnabled() && c.CompareTag("MainCamera"); });
}

}  // namespace engine
