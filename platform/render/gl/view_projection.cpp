/*
 * Builds view and projection matrices from a camera and carries points through them. Vectors are
 * columns, so the view, applied first, stands on the right of the product. Unusable camera values
 * are replaced before they reach a division.
 */
#include "platform/render/gl/view_projection.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"

namespace engine {

// Takes p with w = 1 and leaves the division by w to the caller.
ClipPoint ToClip(const Matrix4x4& m, Vector3 p) {
  return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
          m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
          m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3),
          m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3)};
}

ViewProjection ViewProjection::Of(const Camera& camera, float aspect) {
  ViewProjection vp;
  const Transform& t = camera.transform();
  vp.position = t.position();
  vp.rotation = t.rotation();
  vp.view = Matrix4x4::TRS(vp.position, vp.rotation, Vector3::one()).inverse();

  // Both view space and OpenGL's clip space are left-handed here (z grows away from the eye),
  // so no axis flips: near maps to -1 and far to +1.
  const float n = std::max(camera.nearClipPlane, 1e-4f);
  // Far is pushed beyond near because both projections divide by f - n.
  const float f = std::max(camera.farClipPlane, n + 1e-3f);
  const float a = aspect > 0 ? aspect : 1;
  Matrix4x4 p;
  // Perspective takes w from z alone, so this entry must be 0; the orthographic branch sets it to
  // 1 again.
  p.at(3, 3) = 0;
  if (camera.orthographic) {
    const float halfH = std::max(std::fabs(camera.orthographicSize), 1e-6f);
    p.at(0, 0) = 1 / (halfH * a);
    p.at(1, 1) = 1 / halfH;
    // With near 1 and far 11 these are 0.2 and -1.2, taking z = 1 to -1 and z = 11 to 1.
    p.at(2, 2) = 2 / (f - n);
    p.at(2, 3) = -(f + n) / (f - n);
    p.at(3, 3) = 1;
  } else {
    const float fov = mathf::Clamp(camera.fieldOfView, 1e-3f, 179.0f) * mathf::kDeg2Rad;
    const float cot = 1 / std::tan(fov * 0.5f);
    p.at(0, 0) = cot / a;
    p.at(1, 1) = cot;
    p.at(2, 2) = (f + n) / (f - n);
    p.at(2, 3) = -2 * f * n / (f - n);
    // Makes w the view z, which gives the perspective divide. With near 1 and far 11, z = 11
    // yields (13.2 - 2.2) / 11 = 1.
    p.at(3, 2) = 1;
  }
  vp.projection = p;
  vp.viewProjection = p * vp.view;
  return vp;
}

float ViewProjection::Depth(Vector3 world) const { return view.MultiplyPoint(world).z; }

}  // namespace engine
