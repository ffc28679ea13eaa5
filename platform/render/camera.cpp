#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/screen.h"

namespace engine {
namespace {

// Keeps the maths finite for a point on the camera's plane or a zero-sized view.
float NonZero(float v) {
  constexpr float kTiny = 1e-6f;
  if (std::fabs(v) >= kTiny) return v;
  return v < 0 ? -kTiny : kTiny;
}

}  // namespace

Camera::Camera() { ComponentRegistry<Camera>::Join(*this); }

float Camera::aspect() { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

bool Camera::Renders(int layer) const {
  if (layer < 0 || layer > 31) return false;
  return ((cullingMask >> static_cast<unsigned>(layer)) & 1u) != 0;
}

Vector2 Camera::HalfExtentsAt(float distance) const {
  const float halfHeight =
      orthographic ? orthographicSize : distance * std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad);
  return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform& t = transform();
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  const Vector2 half = HalfExtentsAt(local.z);
  const float ndcX = local.x / NonZero(half.x);
  const float ndcY = local.y / NonZero(half.y);
  return {(ndcX * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
          (ndcY * 0.5f + 0.5f) * static_cast<float>(Screen::height()), local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float ndcX = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
  const float ndcY = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
  const Vector2 half = HalfExtentsAt(screen.z);
  const Vector3 local{ndcX * half.x, ndcY * half.y, screen.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  const Transform& t = transform();
  Vector3 direction = orthographic ? t.forward() : (origin - t.position()).normalized();
  if (direction.sqrMagnitude() == 0.0f) direction = t.forward();  // a near plane at 0
  return {origin, direction};
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras = ComponentRegistry<Camera>::Active(Engine::Current());
  std::erase_if(cameras, [](const Camera* c) { return !c->isActiveAndEnabled(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* Camera::main() {
  for (Camera* c : ComponentRegistry<Camera>::Active(Engine::Current())) {
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

}  // namespace engine
