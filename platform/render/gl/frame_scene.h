#pragma once
// What the loaded scenes hold for drawing this frame, gathered in one pass over the objects.
// Every pointer is valid until the end of the frame it was gathered in, and no longer.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/render/camera.h"
#include "platform/render/scene/blob_shadow.h"
#include "platform/render/scene/light.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/render/scene/particle_system.h"
#include "platform/render/scene/render_settings.h"
#include "platform/render/scene/wheel_spray.h"

namespace engine {

struct MeshDraw {
  const MeshRenderer* renderer;
  const std::shared_ptr<const Mesh>* mesh;  // the filter's, never null
  Matrix4x4 model;
  Vector3 center;  // world bounding sphere
  float radius;
  int layer;
};

enum class FlatKind { Sprite, Text, Image };

// A sprite, text label or UI image: drawn flat in its object's XY plane.
struct FlatDraw {
  FlatKind kind;
  const Behaviour* component;
  Matrix4x4 model;
  int layer;
  int order;  // place in the hierarchy: depth first, parents before children, siblings in order
};

// A blob shadow's patch on the ground: its middle and its half-extents across and along.
struct ShadowDraw {
  Vector3 center;
  Vector3 across;
  Vector3 along;
  float opacity;
  float height;  // of what casts it, metres
  int layer;
};

struct ParticleDraw {
  const ParticleSystem* system;
  int layer;
};

class FrameScene {
 public:
  // Replaces the contents with what engine's active objects hold now.
  void Collect(Engine& engine);

  // World cameras, then the UI layers (cameras with a HudCamera), each by rising depth: every UI
  // layer draws over every world object.
  std::vector<Camera*> cameras;
  std::vector<Camera*> uiCameras;
  std::vector<MeshDraw> meshes;
  std::vector<const Light*> lights;
  const RenderSettings* settings = nullptr;  // null: the defaults
  std::vector<ShadowDraw> shadows;
  std::vector<ParticleDraw> particles;
  std::vector<const WheelSpray*> sprays;
  std::vector<FlatDraw> flats;
};

}  // namespace engine
