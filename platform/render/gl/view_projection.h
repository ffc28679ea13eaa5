#pragma once
// A camera's matrices as the renderer draws with them, agreeing with Camera's own screen maths:
// view space is the camera's (x right, y up, z forward) and clip space is OpenGL's.
#include "platform/engine/math.h"
#include "platform/render/camera.h"

namespace engine {

struct ViewProjection {
  Matrix4x4 view;            // world -> camera (the camera's scale ignored)
  Matrix4x4 projection;      // camera -> clip
  Matrix4x4 viewProjection;  // world -> clip
  Vector3 position;          // the camera, world units
  Quaternion rotation;

  // aspect: width over height of the picture.
  static ViewProjection Of(const Camera& camera, float aspect);
  // Distance in front of the camera (view z) of a world point, world units.
  float Depth(Vector3 world) const;
};

// Clip-space x, y, z, w of a world point through a matrix.
struct ClipPoint {
  float x = 0, y = 0, z = 0, w = 0;
};
ClipPoint ToClip(const Matrix4x4& m, Vector3 p);

}  // namespace engine
