#include "platform/ui/pointer_target.h"

#include <cmath>

#include "platform/engine/component_registry.h"
#include "platform/engine/transform.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-9f;

// The box's plane in world space: its centre and the world images of the local x and y axes
// (not orthonormal under scale or a skewing parent).
struct Plane {
  Vector3 origin, axisX, axisY, normal;
};

Plane PlaneOf(const Transform& t, Vector2 center) {
  const Matrix4x4& m = t.localToWorldMatrix();
  Plane p;
  p.origin = m.MultiplyPoint({center.x, center.y, 0});
  p.axisX = m.MultiplyVector(Vector3::right());
  p.axisY = m.MultiplyVector(Vector3::up());
  p.normal = Vector3::Cross(p.axisX, p.axisY);
  return p;
}

bool Intersect(const Plane& plane, const Ray& ray, float& distance) {
  const float denom = Vector3::Dot(ray.direction, plane.normal);
  if (!(std::fabs(denom) > kTiny)) return false;  // parallel, a box of no area, or NaN
  distance = Vector3::Dot(plane.origin - ray.origin, plane.normal) / denom;
  return distance >= 0.0f;
}

}  // namespace

PointerTarget::PointerTarget() { ComponentRegistry<PointerTarget>::Join(*this); }

bool PointerTarget::IntersectPlane(const Ray& ray, Vector3& point) const {
  const Plane plane = PlaneOf(transform(), center);
  float distance = 0;
  if (!Intersect(plane, ray, distance)) return false;
  point = ray.GetPoint(distance);
  return true;
}

bool PointerTarget::Raycast(const Ray& ray, float& distance, Vector3& point) const {
  const Plane plane = PlaneOf(transform(), center);
  if (!Intersect(plane, ray, distance)) return false;
  const Vector3 hit = ray.GetPoint(distance);
  // Local coordinates a, b of the hit: solve d = a X + b Y by the Gram matrix of X and Y,
  // whose determinant is |X x Y|^2 (non-zero, or Intersect had failed).
  const Vector3 d = hit - plane.origin;
  const float xx = Vector3::Dot(plane.axisX, plane.axisX), yy = Vector3::Dot(plane.axisY, plane.axisY);
  const float xy = Vector3::Dot(plane.axisX, plane.axisY);
  const float dx = Vector3::Dot(d, plane.axisX), dy = Vector3::Dot(d, plane.axisY);
  const float det = plane.normal.sqrMagnitude();
  if (!(det > 0.0f)) return false;
  const float a = (dx * yy - dy * xy) / det;
  const float b = (dy * xx - dx * xy) / det;
  if (std::fabs(a) > std::fabs(size.x) * 0.5f || std::fabs(b) > std::fabs(size.y) * 0.5f) return false;
  point = hit;
  return true;
}

Vector3 PointerTarget::worldCenter() const { return transform().TransformPoint({center.x, center.y, 0}); }

}  // namespace engine
