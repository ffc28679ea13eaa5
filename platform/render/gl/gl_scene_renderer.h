#pragma once
// Draws a gathered frame with OpenGL: every world camera by depth (clear, sky with its sun and
// clouds), meshes with their materials, blob shadows, particles, wheel spray, wind streaks, sprites and text; then every UI
// layer over them, each as a canvas draws (later in the hierarchy on top). Decides nothing about
// the game: it draws what the scene holds. Needs the GL context current for its whole life.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/frame_scene.h"
#include "platform/render/gl/gl_mesh_cache.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_texture_cache.h"
#include "platform/render/gl/quad_batch.h"
#include "platform/render/gl/speed_effects.h"
#include "platform/render/gl/view_projection.h"

namespace engine {

class SpriteCollection;
struct SpriteFrame;

class GlSceneRenderer {
 public:
  // Builds the programs and the glyph atlas; ok() is false (and logged) when a program fails.
  explicit GlSceneRenderer(const std::string& fontPath = FontAtlas::kDefaultFont);
  ~GlSceneRenderer();
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  bool ok() const;
  // Draws scene into the current framebuffer of width x height pixels. sprites may be null.
  void Draw(const FrameScene& scene, const SpriteCollection* sprites, int width, int height);

  // Draw calls issued by the last Draw (meshes and quad runs), and the mesh triangles it
  // submitted, for benchmarks and tests.
  int drawCalls() const { return drawCalls_; }
  int meshTriangles() const { return meshTriangles_; }

 private:
  struct MeshItem;
  struct MeshShader;
  // ui: the camera is a UI layer (its flats in hierarchy order).
  // Draws into the camera's rect of a width x height framebuffer.
  void DrawCamera(const Camera& camera, const FrameScene& scene, int width, int height, bool ui);
  // The gradient, the first light's sun and the settings' clouds.
  void DrawSky(const ViewProjection& vp, const std::vector<const Light*>& lights);
  void DrawMeshes(const std::vector<MeshItem>& items, const std::vector<const Light*>& lights, const ViewProjection& vp,
                  bool perspective, bool blended);
  void UseQuadProgram(const ViewProjection& vp);
  // Blob shadows: after the opaque meshes, before the blended ones.
  void DrawShadows(const FrameScene& scene, const Camera& camera, const ViewProjection& vp);
  void DrawParticles(const FrameScene& scene, const Camera& camera, const ViewProjection& vp);
  // The wheels' spray and the camera's wind streaks, for a perspective world camera.
  void DrawSpeedEffects(const Camera& camera, const ViewProjection& vp, float aspect);
  void DrawFlats(const FrameScene& scene, const Camera& camera, const ViewProjection& vp, bool ui);
  // The mesh program for a kind of surface (MeshItem::kind with a pass's lights and fog), built
  // on first use; null when it does not build (logged once).
  MeshShader* MeshShaderFor(unsigned variant);
  // The picture a sprite or image names; the white texture for an empty or unknown name.
  SpriteFrame Picture(const std::string& name);

  std::map<unsigned, std::unique_ptr<MeshShader>> meshShaders_;
  int pass_ = 0;  // counts the passes of DrawMeshes: a program's per-pass uniforms are set once in each
  GlProgram skyProgram_;
  GlProgram quadProgram_;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  QuadBatch batch_;
  SprayField spray_;
  WindStreakField wind_;
  FontAtlas font_;
  unsigned fontTexture_ = 0;
  unsigned skyVao_ = 0;
  std::shared_ptr<Texture2D> softDot_;
  std::shared_ptr<Texture2D> shadowBlob_;
  std::shared_ptr<Texture2D> streak_;
  std::shared_ptr<Texture2D> clouds_;
  std::unique_ptr<Material> defaultMaterial_;
  std::unique_ptr<RenderSettings> defaultSettings_;

  // Per frame.
  const RenderSettings* look_ = nullptr;
  const SpriteCollection* sprites_ = nullptr;
  std::set<std::string, std::less<>> unknownSprites_;  // logged once each
  int drawCalls_ = 0;
  int meshTriangles_ = 0;
  float deltaTime_ = 0;     // scaled seconds since the last picture drawn
  float lastDrawnAt_ = 0;   // Time::time() of that picture

  struct SkyLocations {
    int inverseViewProjection, top, horizon, sunDirection, sunColor, clouds, cloudCover, cloudColor;
  } sky_{};
  struct QuadLocations {
    int viewProjection, texture, coverage;
  } quad_{};
};

}  // namespace engine
