#pragma once
// A camera: which layers it draws, in which order, and the maths between the world and the
// screen. The camera looks along its object's +z (forward) with +y up; its scale is ignored.
//
// Screen points are pixels with the origin at the bottom-left corner of the screen, x to the
// right and y up, as the engine we imitate counts them. The window layer flips its top-left
// coordinates on the way in. A screen point's z is a distance in world units in front of the
// camera, along its forward axis.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/ray.h"

namespace engine {

// Reserved for what the platform itself draws over the whole game, as a phone's system and its
// SDKs draw over an app (the simulated ad network's screen): no scene's object sits on it and no
// scene's camera draws it.
inline constexpr int kSystemOverlayLayer = 31;
// Every layer but the system overlay's: what a scene's cameras may draw (a camera's default).
inline constexpr std::uint32_t kSceneLayers = ~(1u << kSystemOverlayLayer);

// What a camera does to the picture before it draws: the HUD camera clears depth only, so the
// 3D view stays behind it.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// The part of the screen a camera draws into, as fractions of the screen from its bottom-left
// corner: the whole screen by default, a corner for a mini-map.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
};

// A camera's rect in pixels (origin bottom-left), kept inside a width x height picture.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  static PixelRect Of(const ViewportRect& rect, int pictureWidth, int pictureHeight);
  // Whether a pixel point lies inside (edges included); never for an empty rect.
  bool Contains(Vector2 point) const;
};

class Camera : public Behaviour {
 public:
  // Joins the current engine's list of cameras, which allCameras and main read.
  Camera();

  // Settings the scene sets; the renderer reads them every frame.
  float depth = 0;                  // cameras draw by rising depth; higher ones take pointers first
  bool orthographic = false;
  float orthographicSize = 5;       // half the height of the view, world units
  float fieldOfView = 60;           // vertical, degrees
  float nearClipPlane = 0.3f;       // world units in front of the camera
  float farClipPlane = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  // the clear colour
  std::uint32_t cullingMask = kSceneLayers;      // bit n set: objects on layer n are drawn
  ViewportRect rect;                             // drawn into this part of the screen, over what is there

  // Screen width over height.
  static float aspect();
  // The part of the screen the camera draws into (its rect), in screen pixels.
  PixelRect pixelRect() const;
  // Whether objects on that layer are drawn; false for a layer outside 0 to 31.
  bool Renders(int layer) const;

  // The maths below honour the camera's rect: its view fills pixelRect(), not the whole screen.
  // World point -> screen pixels (x, y); z is the world units in front of the camera. Points
  // behind the camera come out mirrored (z < 0): test z before using x and y. A point outside the
  // view comes out outside pixelRect().
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Screen pixels (x, y) at z world units in front of the camera -> world point.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The ray from the near plane through a screen pixel (z ignored); its direction is unit length.
  Ray ScreenPointToRay(Vector3 screen) const;

  // Enabled cameras on active objects, by rising depth (equal depths in creation order).
  // Needs a running engine; the pointers are valid for the current frame. Reads the engine's
  // list of cameras, not every object.
  static std::vector<Camera*> allCameras();
  // The same into out, whose storage is reused (for callers that ask every frame).
  static void GetAllCameras(std::vector<Camera*>& out);
  // The first enabled camera, in creation order, on an active object tagged "MainCamera"; or null.
  static Camera* main();

 private:
  // Half the view's width and height at a distance in front of the camera, world units, for a
  // picture of that width over height.
  Vector2 HalfExtentsAt(float distance, float pictureAspect) const;
};

}  // namespace engine
