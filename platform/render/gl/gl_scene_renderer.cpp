/*
 * Draws a gathered FrameScene with OpenGL. Draw clears the window, advances the spray by the game
 * time since the last picture, then runs DrawCamera for the scene's cameras and after them for the
 * UI cameras. A camera culls and sorts its meshes, then paints opaque surfaces, sky, shadows,
 * blended surfaces, particles, speed effects and flats, in that order. The quads of the later
 * steps go through one shared batch, flushed before the next step fills it. Mesh programs are
 * built for a variant on first use and kept. Steps rely on GL state set by earlier ones, so moving
 * one means checking what it inherits.
 */
#include "platform/render/gl/gl_scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/render/gl/shader_sources.h"
#include "platform/render/scene/sprite_collection.h"
#include "platform/render/scene/texture_generator.h"
#include "platform/ui/clipped_sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace engine {

namespace {

// The bits of a mesh program's variant: what a surface uses, then how many lights and which fog
// the pass has.
constexpr unsigned kTextured = 1, kVertexColors = 2, kLit = 4, kTwoSided = 1u << 8;
// Bits 3 to 5 hold the light count and bits 6 and 7 the fog mode, below kTwoSided at bit 8. A
// textured, lit surface with two lights and linear fog is 1 + 4 + 16 + 64 = 85. More than seven
// lights would spill into the fog bits.
constexpr unsigned kLightShift = 3, kFogShift = 6;

}  // namespace

// One sub-mesh to draw under the current camera.
struct GlSceneRenderer::MeshItem {
  // The pointers are borrowed from the scene and the mesh cache. They hold for one DrawCamera
  // call, since the cache is swept only at the start of Draw.
  const MeshDraw* draw;
  const GlMesh* gl;
  int subMesh;
  const Material* material;
  unsigned kind;  // kTextured, kVertexColors, kLit, kTwoSided
  // Taken at the centre of the whole mesh's bounding sphere, so its sub-meshes tie and the stable
  // sorts keep their order.
  float depth;
};

// A program for one variant with its uniform locations looked up once. A uniform the variant lacks
// has location -1, which GL ignores, so DrawMeshes can set the same list for every variant.
struct GlSceneRenderer::MeshShader {
  GlProgram program;
  struct {
    int model, viewProjection, normalMatrix, uvTransform, cameraPosition, color, texture, ambient, lightDirection,
        lightColor, emission, fogColor, fogParams;
  } at;
  int pass = -1;  // the last pass whose uniforms it holds

  explicit MeshShader(unsigned variant)
      : program("mesh " + std::to_string(variant), shaders::kMeshVertex, shaders::kMeshFragment, Defines(variant)) {
    auto l = [&](const char* name) { return program.Location(name); };
    at = {l("u_model"),        l("u_viewProjection"), l("u_normalMatrix"), l("u_uvTransform"), l("u_cameraPosition"),
          l("u_color"),        l("u_texture"),        l("u_ambient"),      l("u_lightDirection"), l("u_lightColor"),
          l("u_emission"),     l("u_fogColor"),       l("u_fogParams")};
  }

  static std::string Defines(unsigned variant) {
    auto line = [](const char* name, unsigned value) { return "#define " + std::string(name) + " " + std::to_string(value) + "\n"; };
    // Shifts bind tighter than the masks: variant 85 gives LIGHTS 85 >> 3 & 7 = 2 and FOG_MODE 85
    // >> 6 & 3 = 1. Every name is defined, as 0 when the feature is off, so the shader can test
    // values rather than existence.
    return line("TEXTURED", variant & kTextured ? 1 : 0) + line("VERTEX_COLORS", variant & kVertexColors ? 1 : 0) +
           line("LIT", variant & kLit ? 1 : 0) + line("LIGHTS", variant >> kLightShift & 7) +
           line("TWO_SIDED", variant & kTwoSided ? 1 : 0) + line("FOG_MODE", variant >> kFogShift & 3);
  }
};

namespace {

using Planes = std::array<std::array<float, 4>, 6>;

// The six clip planes of a view-projection matrix, normalised, pointing inwards.
Planes FrustumPlanes(const Matrix4x4& m) {
  Planes planes;
  for (int i = 0; i < 3; ++i) {
    for (int side = 0; side < 2; ++side) {
      std::array<float, 4>& p = planes[static_cast<std::size_t>(i * 2 + side)];
      const float sign = side == 0 ? 1.0f : -1.0f;
      // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Row 3 plus
      // row i gives the lower bound as a plane, row 3 minus row i the upper one.
      for (int col = 0; col < 4; ++col) p[static_cast<std::size_t>(col)] = m.at(3, col) + sign * m.at(i, col);
      // Dividing by the normal's length turns the plane equation into a distance in world units,
      // which SphereVisible compares with a radius. A plane without a normal is left as it is to
      // avoid dividing by zero.
      const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (length > 0) {
        for (float& v : p) v /= length;
      }
    }
  }
  return planes;
}

bool SphereVisible(const Planes& planes, Vector3 c, float radius) {
  for (const auto& p : planes) {
    // Rejected only when wholly behind one plane. A sphere near a corner of the frustum can pass
    // although it is out of sight, which costs a draw but loses nothing visible.
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
  }
  return true;
}

// The inverse transpose of the model's upper 3x3 (column-major, as GL takes it) and whether the
// model mirrors (a negative determinant turns the winding over).
std::array<float, 9> NormalMatrix(const Matrix4x4& m, bool& mirrored) {
  const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
  const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
  const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
  // Cofactors: the inverse transpose times the determinant.
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
  const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
  // Expanded along the first row from the cofactors above. A scale of (-1, 1, 1) gives -1, so the
  // model counts as mirrored; mirroring two axes gives +1 and does not.
  const float det = a * A + b * B + c * C;
  mirrored = det < 0;
  const float s = det < 0 ? -1.0f : 1.0f;  // only the sign matters: the shader normalises
  // Element (row r, col c) of the cofactor matrix goes to [c*3 + r].
  return {A * s, B * s, C * s, D * s, E * s, F * s, G * s, H * s, I * s};
}

void SetColor(int location, Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
void SetRgb(int location, Color c, float k = 1) { glUniform3f(location, c.r * k, c.g * k, c.b * k); }

// The mesh's level of detail for a bounding sphere spanning screenHeight of the view's height:
// the coarsest whose threshold it lies under.
const std::shared_ptr<const Mesh>& LevelOfDetail(const std::shared_ptr<const Mesh>& mesh, float screenHeight) {
  // Walks the chain by pointer, without touching reference counts; the result lives as long as the
  // finest mesh holds its chain. With thresholds 0.2 and then 0.05, a height of 0.1 moves one
  // level down and stops there.
  const std::shared_ptr<const Mesh>* level = &mesh;
  while ((*level)->coarser.mesh && screenHeight < (*level)->coarser.belowScreenHeight) level = &(*level)->coarser.mesh;
  return *level;
}

// The share of the view's height a sphere spans: its diameter over the height the view shows
// at its depth (a sphere round the eye fills it).
float ScreenHeight(const ViewProjection& vp, bool perspective, float depth, float radius) {
  const float scale = vp.projection.at(1, 1);  // 1 / the view's half height, at unit depth in perspective
  if (!perspective) return radius * scale;
  // With a scale of 1, a radius of 1 at depth 10 spans 0.1 of the height. The test also catches
  // zero and negative depths before the division, and the huge value stays above any sensible
  // threshold, so the finest mesh is kept.
  return depth > radius ? radius * scale / depth : 1e9f;
}

Vector3 Origin(const Matrix4x4& m) { return {m.at(0, 3), m.at(1, 3), m.at(2, 3)}; }

}  // namespace

// Needs the GL context current, as it builds programs and textures. Failures do not throw: ok()
// reports programs that did not build, and a font that did not load is logged while the rest still
// draws.
GlSceneRenderer::GlSceneRenderer(const std::string& fontPath)
    : skyProgram_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      quadProgram_("quad", shaders::kQuadVertex, shaders::kQuadFragment),
      font_(fontPath),
      softDot_(TextureGenerator::SoftDot(64)),
      shadowBlob_(TextureGenerator::SoftDot(64, 0.4f)),
      streak_(TextureGenerator::Streak(32)),
      clouds_(TextureGenerator::Noise(128, 4, 29, Color::black(), Color::white(), 4)),
      defaultMaterial_(std::make_unique<Material>()),
      defaultSettings_(std::make_unique<RenderSettings>()) {
  auto at = [](const GlProgram& p, const char* name) { return p.Location(name); };
  // The surface with every feature: if it builds, they all do.
  MeshShaderFor(kTextured | kVertexColors | kLit | kTwoSided | shaders::kMaxLights << kLightShift | 3u << kFogShift);
  sky_ = {at(skyProgram_, "u_inverseViewProjection"), at(skyProgram_, "u_top"),        at(skyProgram_, "u_horizon"),
          at(skyProgram_, "u_sunDirection"),          at(skyProgram_, "u_sunColor"),   at(skyProgram_, "u_clouds"),
          at(skyProgram_, "u_cloudCover"),            at(skyProgram_, "u_cloudColor")};
  quad_ = {at(quadProgram_, "u_viewProjection"), at(quadProgram_, "u_texture"), at(quadProgram_, "u_coverage")};
  glGenVertexArrays(1, &skyVao_);  // the core profile draws nothing without one

  clouds_->filterMode = FilterMode::Bilinear;
  if (font_.loaded()) {
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // The atlas has one byte per texel. GL's default alignment of 4 would expect padding after
    // rows whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.coverage().data());
    // The minifying filter chosen below reads mipmaps; without them the texture would be
    // incomplete and unusable.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (!font_.error().empty()) Log("text: " + font_.error());
}

// A variant that fails to build stays in the map, so it is compiled and logged once and later
// calls just return null. The first use of a variant compiles in the middle of a frame.
GlSceneRenderer::MeshShader* GlSceneRenderer::MeshShaderFor(unsigned variant) {
  auto [it, made] = meshShaders_.try_emplace(variant);
  if (made) it->second = std::make_unique<MeshShader>(variant);
  return it->second->program.valid() ? it->second.get() : nullptr;
}

GlSceneRenderer::~GlSceneRenderer() {
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  glDeleteVertexArrays(1, &skyVao_);
}

bool GlSceneRenderer::ok() const {
  return !meshShaders_.empty() && meshShaders_.begin()->second->program.valid() && skyProgram_.valid() && quadProgram_.valid();
}

void GlSceneRenderer::Draw(const FrameScene& scene, const SpriteCollection* sprites, int width, int height) {
  drawCalls_ = 0;
  meshTriangles_ = 0;
  // Swept before anything is looked up, since pointers from the caches must stay good for the
  // whole picture. It also comes before the ok() test, so copies of dead meshes go even when
  // nothing can be drawn.
  meshes_.Sweep();
  textures_.Sweep();
  if (!ok()) return;
  // look_ and sprites_ are borrowed for this call, and the helpers below read them without
  // checking look_. Both are cleared at the end so that no pointer into the frame is left behind.
  look_ = scene.settings ? scene.settings : defaultSettings_.get();
  sprites_ = sprites;
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask; with writes off the old depths would survive.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Game time since the last picture: a frame drawn twice (a screenshot, an exposed window) moves
  // nothing on the second time, and frames left undrawn count.
  const float now = Time::time();
  // Capped so that a long pause does not fling the effects ahead: half a second without a picture
  // advances them by a third. A clock that went back, as after a reset, gives 0 rather than a
  // negative step.
  deltaTime_ = now >= lastDrawnAt_ ? std::min(now - lastDrawnAt_, 1.0f / 3) : 0.0f;
  lastDrawnAt_ = now;
  std::vector<Vector3> viewers;
  for (const Camera* camera : scene.cameras) {
    if (!camera->orthographic) viewers.push_back(camera->transform().position());
  }
  // Stepped once for the whole picture, outside the camera loop, so several cameras do not make
  // the spray run faster.
  spray_.Step(scene.sprays, viewers, deltaTime_);
  wind_.BeginFrame();
  for (const Camera* camera : scene.cameras) DrawCamera(*camera, scene, width, height, false);
  for (const Camera* camera : scene.uiCameras) DrawCamera(*camera, scene, width, height, true);
  glViewport(0, 0, width, height);
  glBindVertexArray(0);
  look_ = nullptr;
  sprites_ = nullptr;
}

void GlSceneRenderer::DrawCamera(const Camera& camera, const FrameScene& scene, int width, int height, bool ui) {
  const PixelRect area = PixelRect::Of(camera.rect, width, height);
  // An empty area has nothing to show, and its height is the divisor of the aspect ratio below.
  if (area.width <= 0 || area.height <= 0) return;
  glViewport(area.x, area.y, area.width, area.height);
  // Clears stay inside the camera's part of the screen.
  glScissor(area.x, area.y, area.width, area.height);
  glEnable(GL_SCISSOR_TEST);
  const ViewProjection vp = ViewProjection::Of(camera, static_cast<float>(area.width) / static_cast<float>(area.height));
  const bool perspective = !camera.orthographic;
  const Color bg = camera.backgroundColor;
  glDepthMask(GL_TRUE);
  // An orthographic camera set to Skybox gets neither the horizon clear nor DrawSky, but falls
  // through to its background colour.
  const bool sky = camera.clearFlags == CameraClearFlags::Skybox && perspective;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      if (perspective) {
        // The sky below the horizon; DrawSky paints above it what the opaque surfaces leave.
        glClearColor(look_->skyHorizon.r, look_->skyHorizon.g, look_->skyHorizon.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      }
      [[fallthrough]];  // an orthographic view has no horizon: its clear colour
    case CameraClearFlags::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  const Planes planes = FrustumPlanes(vp.viewProjection);
  std::vector<MeshItem> opaque, blended;
  for (const MeshDraw& d : scene.meshes) {
    // Culled before the level of detail is chosen and the mesh fetched, so meshes out of view are
    // not uploaded.
    if (!camera.Renders(d.layer) || !SphereVisible(planes, d.center, d.radius)) continue;
    const float depth = vp.Depth(d.center);
    const std::shared_ptr<const Mesh>& mesh = LevelOfDetail(*d.mesh, ScreenHeight(vp, perspective, depth, d.radius));
    const GlMesh* gl = meshes_.Get(mesh);
    if (!gl) continue;
    for (int s = 0; s < static_cast<int>(gl->subMeshes.size()); ++s) {
      if (gl->subMeshes[static_cast<std::size_t>(s)].count == 0) continue;
      const Material* m = d.renderer->MaterialFor(s);
      if (!m) m = defaultMaterial_.get();
      // Lighting needs normals. A mesh without them would be lit with the zero normals that the
      // cache fills in, so it is drawn unlit instead.
      const bool lit = !m->unlit && !mesh->normals().empty();
      // kTwoSided is set only for lit surfaces, which saves building separate unlit variants.
      // Culling does not depend on it: DrawMeshes looks at the material's doubleSided itself.
      const unsigned kind = (m->mainTexture ? kTextured : 0) | (mesh->colors().empty() ? 0 : kVertexColors) |
                            (lit ? kLit : 0) | (lit && m->doubleSided ? kTwoSided : 0);
      const MeshItem item{&d, gl, s, m, kind, depth};
      (m->blended() ? blended : opaque).push_back(item);
    }
  }
  // Near first saves shading hidden pixels; blended surfaces go far first to mix correctly.
  std::stable_sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) {
    // drawOrder outranks depth: an opaque surface with order 0 is drawn before one with order 1,
    // even if it is farther away. Blended surfaces are sorted by depth alone.
    if (a.material->drawOrder != b.material->drawOrder) return a.material->drawOrder < b.material->drawOrder;
    return a.depth < b.depth;
  });
  std::stable_sort(blended.begin(), blended.end(), [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // our front faces (see Mesh)
  glCullFace(GL_BACK);
  DrawMeshes(opaque, scene.lights, vp, perspective, false);
  // After the opaque surfaces, so covered sky is not shaded, and before anything translucent,
  // which needs the sky behind it to mix with.
  if (sky) DrawSky(vp, scene.lights);
  DrawShadows(scene, camera, vp);
  DrawMeshes(blended, scene.lights, vp, perspective, true);

  glDisable(GL_CULL_FACE);
  // The quads from here on are tested against the depth buffer but not written to it, so a
  // transparent corner does not hide what is drawn later behind it.
  glDepthMask(GL_FALSE);
  // Set here for all the quad steps that follow, because DrawMeshes may have left a mesh program
  // in use and DrawShadows selects this one only when it has shadows to draw.
  UseQuadProgram(vp);
  DrawParticles(scene, camera, vp);
  if (perspective && !ui) DrawSpeedEffects(camera, vp, static_cast<float>(area.width) / static_cast<float>(area.height));
  DrawFlats(scene, camera, vp, ui);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
}

void GlSceneRenderer::DrawSky(const ViewProjection& vp, const std::vector<const Light*>& lights) {
  // The rotation alone: the sky is infinitely far.
  const Matrix4x4 rotation = Matrix4x4::TRS({}, vp.rotation, Vector3::one()).inverse();
  // Leads from clip space back to world directions. The camera's position is left out, so moving
  // the camera does not shift the sky.
  const Matrix4x4 inverse = (vp.projection * rotation).inverse();
  skyProgram_.Use();
  glUniformMatrix4fv(sky_.inverseViewProjection, 1, GL_FALSE, inverse.m);
  SetRgb(sky_.top, look_->skyTop);
  SetRgb(sky_.horizon, look_->skyHorizon);
  // The first light in the scene's list serves as the sun. Its forward points the way the light
  // travels, hence the negation; with no light the sun's colour is black.
  const Light* sun = lights.empty() ? nullptr : lights.front();
  const Vector3 towardsSun = sun ? -sun->transform().forward() : Vector3{};
  glUniform3f(sky_.sunDirection, towardsSun.x, towardsSun.y, towardsSun.z);
  SetRgb(sky_.sunColor, sun ? sun->color : Color::black(), sun ? std::clamp(sun->intensity, 0.0f, 1.0f) : 0.0f);
  glUniform1f(sky_.cloudCover, mathf::Clamp01(look_->cloudCover));
  SetRgb(sky_.cloudColor, look_->cloudColor);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_.Get(clouds_));
  glUniform1i(sky_.clouds, 0);
  // At the far plane: only where no opaque surface lies (the depth clear's 1.0 passes LEQUAL).
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  // Enabled for this draw alone: programs that write no clip distance have undefined clipping
  // while it is on.
  glEnable(GL_CLIP_DISTANCE0);
  // One triangle without vertex attributes; the vertex shader has to produce its three corners.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_CLIP_DISTANCE0);
  ++drawCalls_;
  glDepthMask(GL_TRUE);
}

void GlSceneRenderer::DrawMeshes(const std::vector<MeshItem>& items, const std::vector<const Light*>& lights,
                                 const ViewProjection& vp, bool perspective, bool blended) {
  if (items.empty()) return;
  // A new number marks the uniforms in every program as stale, because the camera or the look may
  // have changed since the program was last used.
  ++pass_;
  float directions[shaders::kMaxLights * 3] = {}, colors[shaders::kMaxLights * 3] = {};
  unsigned count = 0;
  for (const Light* light : lights) {
    // Lights beyond the limit are ignored, so their order in the scene's list decides which ones
    // count. Unused slots stay zero.
    if (count == shaders::kMaxLights) break;
    const Vector3 d = light->transform().forward();
    const float k = std::max(light->intensity, 0.0f);
    const float values[6] = {d.x, d.y, d.z, light->color.r * k, light->color.g * k, light->color.b * k};
    std::copy(values, values + 3, directions + count * 3);
    std::copy(values + 3, values + 6, colors + count * 3);
    ++count;
  }
  const bool fog = perspective && look_->fog;
  // 0 is no fog, 1 linear, 2 exponential and 3 any other mode. Orthographic views get 0 whatever
  // the settings say.
  const unsigned fogMode = !fog ? 0 : look_->fogMode == FogMode::Linear ? 1 : look_->fogMode == FogMode::Exponential ? 2 : 3;
  // What a program needs once per pass, set when the pass first uses it.
  auto passUniforms = [&](const MeshShader& shader) {
    glUniformMatrix4fv(shader.at.viewProjection, 1, GL_FALSE, vp.viewProjection.m);
    glUniform3f(shader.at.cameraPosition, vp.position.x, vp.position.y, vp.position.z);
    glUniform1i(shader.at.texture, 0);
    SetRgb(shader.at.ambient, look_->ambientLight);
    glUniform3fv(shader.at.lightDirection, shaders::kMaxLights, directions);
    glUniform3fv(shader.at.lightColor, shaders::kMaxLights, colors);
    SetRgb(shader.at.fogColor, look_->fogColor);
    glUniform3f(shader.at.fogParams, look_->fogStartDistance, look_->fogEndDistance, std::max(look_->fogDensity, 0.0f));
  };

  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  glActiveTexture(GL_TEXTURE0);
  const MeshShader* current = nullptr;
  for (const MeshItem& item : items) {
    // Unlit surfaces leave the light count out, so one program serves them however many lights the
    // scene has.
    const unsigned lit = item.kind & kLit ? count << kLightShift : 0;
    MeshShader* shader = MeshShaderFor(item.kind | lit | fogMode << kFogShift);
    // A variant that did not build costs its own surfaces and nothing else.
    if (!shader) continue;
    if (shader != current) {
      current = shader;
      shader->program.Use();
      // Uniforms belong to the program, so coming back to one later in the same pass needs only
      // Use. Items sorted as A, B, A set the pass uniforms twice, not three times.
      if (shader->pass != pass_) {
        shader->pass = pass_;
        passUniforms(*shader);
      }
    }
    const Material& m = *item.material;
    bool mirrored = false;
    const std::array<float, 9> normal = NormalMatrix(item.draw->model, mirrored);
    glUniformMatrix4fv(shader->at.model, 1, GL_FALSE, item.draw->model.m);
    glUniformMatrix3fv(shader->at.normalMatrix, 1, GL_FALSE, normal.data());
    glUniform4f(shader->at.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
    SetColor(shader->at.color, m.color);
    SetRgb(shader->at.emission, m.emission);
    if (item.kind & kTextured) glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture));
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    // Mirroring reverses the winding on screen, so the other order has to count as front or
    // culling would remove the visible side.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    const GlMesh::Range& range = item.gl->subMeshes[static_cast<std::size_t>(item.subMesh)];
    glBindVertexArray(item.gl->vao);
    // With a buffer bound to the vertex array this argument is an offset in bytes: a first index
    // of 6 becomes 24.
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.firstIndex * sizeof(std::uint32_t)));
    ++drawCalls_;
    meshTriangles_ += range.count / 3;
  }
  glFrontFace(GL_CW);
  // Restored because a later glClear needs depth writes on, and a blended pass has turned them
  // off.
  glDepthMask(GL_TRUE);
}

void GlSceneRenderer::UseQuadProgram(const ViewProjection& vp) {
  quadProgram_.Use();
  glUniformMatrix4fv(quad_.viewProjection, 1, GL_FALSE, vp.viewProjection.m);
  glUniform1i(quad_.texture, 0);
}

void GlSceneRenderer::DrawShadows(const FrameScene& scene, const Camera& camera, const ViewProjection& vp) {
  const QuadLook look{textures_.Get(shadowBlob_), false, QuadBlend::Alpha};
  // Away from the sun, as far as a low sun throws it (at most 1.5 m for each metre of height).
  Vector3 away;
  if (!scene.lights.empty()) {
    const Vector3 light = scene.lights.front()->transform().forward();
    // Horizontal travel for each metre of fall. A light along (0.6, -0.8, 0) gives 0.75, so a
    // caster 2 m up has its shadow moved 1.5 m along x. The floor of 0.55 limits the stretch of a
    // low sun, and a light that does not point down moves nothing.
    if (light.y < 0) away = Vector3{light.x, 0, light.z} / std::max(-light.y, 0.55f);
  }
  for (const ShadowDraw& s : scene.shadows) {
    if (!camera.Renders(s.layer)) continue;
    const Vector3 c = s.center + away * s.height;
    const Vector3 corners[4] = {c - s.across - s.along, c + s.across - s.along, c - s.across + s.along, c + s.across + s.along};
    batch_.Add(look, corners, {0, 0}, {1, 1}, Color(0, 0, 0, s.opacity));
  }
  if (batch_.quadCount() == 0) return;
  // Over the ground they lie on, under everything standing on it (drawn already).
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the quads slightly towards the camera in depth. They lie in the plane of the ground and
  // would otherwise flicker against it.
  glPolygonOffset(-1, -2);
  UseQuadProgram(vp);
  drawCalls_ += batch_.Flush(quad_.coverage);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlSceneRenderer::DrawParticles(const FrameScene& scene, const Camera& camera, const ViewProjection& vp) {
  // The camera's own axes in the world, so the quads built from them face the view squarely.
  const Vector3 right = vp.rotation * Vector3::right(), up = vp.rotation * Vector3::up();
  struct Sprite {
    float depth;
    QuadLook look;
    Vector3 corners[4];
    Color color;
  };
  std::vector<Sprite> alpha;
  auto quad = [&](const Particle& p, const QuadLook& look) {
    const float h = p.size * 0.5f;
    Color c = p.color;
    // Fades evenly over the particle's life: at age 1.5 of 2 a quarter of its alpha is left.
    c.a *= mathf::Clamp01(1 - p.age / p.lifetime);
    return Sprite{vp.Depth(p.position), look,
                  {p.position - right * h - up * h, p.position + right * h - up * h, p.position - right * h + up * h,
                   p.position + right * h + up * h},
                  c};
  };
  for (const ParticleDraw& d : scene.particles) {
    if (!camera.Renders(d.layer)) continue;
    const ParticleSystem& system = *d.system;
    const QuadLook look{textures_.Get(system.texture ? system.texture : softDot_), false,
                        system.blend == ParticleBlend::Additive ? QuadBlend::Additive : QuadBlend::Alpha};
    for (const Particle& p : system.particles()) {
      Sprite s = quad(p, look);
      if (look.blend == QuadBlend::Alpha) alpha.push_back(s);
      else batch_.Add(s.look, s.corners, {0, 0}, {1, 1}, s.color);
    }
  }
  // Additive ones need no order; alpha ones go far first, over them.
  std::stable_sort(alpha.begin(), alpha.end(), [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });
  for (const Sprite& s : alpha) batch_.Add(s.look, s.corners, {0, 0}, {1, 1}, s.color);
  drawCalls_ += batch_.Flush(quad_.coverage);
}

void GlSceneRenderer::DrawSpeedEffects(const Camera& camera, const ViewProjection& vp, float aspect) {
  // Puffs with a fuller middle than a particle's dot: the blob shadow's.
  if (spray_.Add(vp, batch_, {textures_.Get(shadowBlob_), false, QuadBlend::Alpha}) > 0) drawCalls_ += batch_.Flush(quad_.coverage);
  const auto* streaks = camera.GetComponent<WindStreaks>();
  if (!streaks || !streaks->enabled()) return;
  const QuadLook look{textures_.Get(streak_), false, QuadBlend::Additive};
  // Returning early here leaves the depth test on, as the flats drawn next expect.
  if (wind_.Add(camera, *streaks, vp, aspect, deltaTime_, batch_, look) == 0) return;
  // Air between the lens and the scene: over everything the camera sees.
  glDisable(GL_DEPTH_TEST);
  drawCalls_ += batch_.Flush(quad_.coverage);
  glEnable(GL_DEPTH_TEST);
}

SpriteFrame GlSceneRenderer::Picture(const std::string& name) {
  if (!name.empty()) {
    if (const SpriteFrame* frame = sprites_ ? sprites_->Find(name) : nullptr) return *frame;
    // insert reports whether the name is new, so a missing sprite is logged once instead of every
    // frame. An empty name is not an error and logs nothing.
    if (unknownSprites_.insert(name).second) Log("no sprite named '" + name + "': drawn plain");
  }
  return SpriteFrame{};
}

void GlSceneRenderer::DrawFlats(const FrameScene& scene, const Camera& camera, const ViewProjection& vp, bool ui) {
  struct Ordered {
    const FlatDraw* flat;
    float depth;
  };
  std::vector<Ordered> flats;
  for (const FlatDraw& f : scene.flats) {
    if (camera.Renders(f.layer)) flats.push_back({&f, vp.Depth(Origin(f.model))});
  }
  // A UI layer draws as a canvas does: later in the hierarchy on top, whatever the distance.
  // In the world the farther goes first, so nearer flats cover it.
  std::stable_sort(flats.begin(), flats.end(), [ui](const Ordered& a, const Ordered& b) {
    // Flats at the same depth fall back on their order, so coplanar ones do not swap places from
    // frame to frame.
    if (!ui && a.depth != b.depth) return a.depth > b.depth;
    return a.flat->order < b.flat->order;
  });
  auto add = [&](const Matrix4x4& model, const QuadLook& look, Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, Color c) {
    const Vector3 corners[4] = {model.MultiplyPoint({lo.x, lo.y, 0}), model.MultiplyPoint({hi.x, lo.y, 0}),
                                model.MultiplyPoint({lo.x, hi.y, 0}), model.MultiplyPoint({hi.x, hi.y, 0})};
    batch_.Add(look, corners, uvLo, uvHi, c);
  };
  auto lerp = [](Vector2 a, Vector2 b, Vector2 t) { return Vector2{a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; };
  for (const Ordered& ordered : flats) {
    const FlatDraw* f = ordered.flat;
    switch (f->kind) {
      case FlatKind::Sprite: {
        const auto& s = static_cast<const Sprite&>(*f->component);
        Rect clip{0, 0, 1, 1};
        if (const auto* clipped = dynamic_cast<const ClippedSprite*>(&s)) clip = clipped->clipRect;
        // The clip is in shares of the sprite and cuts both the quad and its uvs. For a sprite 4
        // wide, x 0.25 and width 0.5 leave the quad from -1 to 1, showing the middle half of the
        // picture.
        const Vector2 t0{mathf::Clamp01(clip.x), mathf::Clamp01(clip.y)};
        const Vector2 t1{mathf::Clamp01(clip.x + clip.width), mathf::Clamp01(clip.y + clip.height)};
        if (t1.x <= t0.x || t1.y <= t0.y) break;
        const SpriteFrame frame = Picture(s.spriteName);
        Vector2 uv0 = lerp(frame.uvMin, frame.uvMax, t0), uv1 = lerp(frame.uvMin, frame.uvMax, t1);
        if (s.flipX) {
          // Mirrored within the sprite's own part of the texture, after clipping. With uvs from
          // 0.2 to 0.6 and the left quarter shown, 0.2 and 0.3 become 0.6 and 0.5.
          uv0.x = frame.uvMin.x + frame.uvMax.x - uv0.x;
          uv1.x = frame.uvMin.x + frame.uvMax.x - uv1.x;
        }
        if (s.flipY) {
          uv0.y = frame.uvMin.y + frame.uvMax.y - uv0.y;
          uv1.y = frame.uvMin.y + frame.uvMax.y - uv1.y;
        }
        const Vector2 half = s.size * 0.5f;
        add(f->model, {textures_.Get(frame.texture), false, QuadBlend::Alpha},
            {-half.x + s.size.x * t0.x, -half.y + s.size.y * t0.y}, {-half.x + s.size.x * t1.x, -half.y + s.size.y * t1.y}, uv0,
            uv1, s.color);
        break;
      }
      case FlatKind::Text: {
        const auto& label = static_cast<const TextLabel&>(*f->component);
        if (!fontTexture_ || label.text.empty()) break;
        const QuadLook look{fontTexture_, true, QuadBlend::Alpha};
        float k = label.characterSize;
        if (label.maxWidth > 0) {
          const float width = font_.Width(label.text) * k;
          // Shrinks the whole text evenly, height included, until it fits: a width of 10 against a
          // limit of 5 halves k. Text that already fits is not enlarged.
          if (width > label.maxWidth) k *= label.maxWidth / width;
        }
        for (const GlyphQuad& g : font_.Layout(label.text, label.anchor)) {
          add(f->model, look, g.min * k, g.max * k, g.uvMin, g.uvMax, label.color);
        }
        break;
      }
      case FlatKind::Image: {
        const auto& image = static_cast<const Image&>(*f->component);
        const float fill = mathf::Clamp01(image.fillAmount);
        if (fill <= 0) break;
        const SpriteFrame frame = Picture(image.spriteName);
        const Vector2 lo = image.center - image.size * 0.5f;
        // Fills from the left by cutting the quad and its uvs alike, so the picture is revealed
        // and not squeezed. An image 8 wide, centred on 0 and filled to 0.25, spans -4 to -2.
        const Vector2 hi{lo.x + image.size.x * fill, lo.y + image.size.y};
        add(f->model, {textures_.Get(frame.texture), false, QuadBlend::Alpha}, lo, hi, frame.uvMin,
            lerp(frame.uvMin, frame.uvMax, {fill, 1}), image.color);
        break;
      }
    }
  }
  // One flush after the loop, so the batch receives the flats in the sorted order.
  drawCalls_ += batch_.Flush(quad_.coverage);
}

}  // namespace engine
