// Cost of drawing a race-sized scene with the real renderer: ~300 meshes, terrain, a road,
// particles and a HUD, at 1280x720, offscreen when there is no display; and the same with the
// race's ten bikes and riders strung out along the road. Run once more with LP_NUM_THREADS=1 to
// see the single-core cost of Mesa's llvmpipe.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl/frame_scene.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/scene/light.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/render/scene/particle_system.h"
#include "platform/render/scene/render_settings.h"
#include "platform/render/scene/texture_generator.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "scenes/race/bike_models.h"

namespace {

using namespace engine;

// The main camera clears this layer's bit, 1 << 5 = 32, from its culling mask and the HUD camera
// keeps only that bit, so the two cameras share no layer.
constexpr int kHudLayer = 5;

// The mesh and material are shared, not copied, so many props can use one mesh. The yaw is in
// degrees.
void AddMesh(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, Vector3 position, float yaw) {
  GameObject& object = GameObject::Create("Prop");
  object.transform().SetPosition(position);
  object.transform().SetEulerAngles({0, yaw, 0});
  object.AddComponent<MeshFilter>().mesh = mesh;
  object.AddComponent<MeshRenderer>().SetMaterial(material);
}

// A null texture is accepted and stays null in the material, as the last of the prop looks does.
std::shared_ptr<Material> Textured(std::shared_ptr<Texture2D> texture, Vector2 tiling = {1, 1}) {
  auto m = std::make_shared<Material>();
  m->mainTexture = std::move(texture);
  m->mainTextureScale = tiling;
  return m;
}

// The terrain's look: its draw order is what BM_RenderRaceFrame varies.
const std::shared_ptr<Material>& Ground() {
  static const std::shared_ptr<Material> ground = Textured(TextureGenerator::Sand(512, 1), {20, 20});
  return ground;
}

// A ring track of radius 150 through hilly ground, lined with 296 props, a chase camera behind
// the start line, a fire and a HUD: 300 meshes in all.
void BuildRace() {
  auto& settings = GameObject::Create("Look").AddComponent<RenderSettings>();
  settings.fog = true;
  settings.fogStartDistance = 80;
  settings.fogEndDistance = 400;

  Camera& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
  camera.transform().SetPosition({0, 3, 140});
  camera.transform().SetEulerAngles({8, 90, 0});
  camera.cullingMask &= ~(1u << kHudLayer);
  GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 30, 0});

  AddMesh(MeshBuilder::Terrain({800, 800}, 100, 100,
                               [](float x, float z) { return 3 * std::sin(x * 0.03f) * std::cos(z * 0.02f) - 1; }),
          Ground(), {}, 0);
  std::vector<RibbonPoint> road;
  for (int i = 0; i < 256; ++i) {
    const float a = 2 * mathf::kPi * static_cast<float>(i) / 256;
    const Vector3 out{std::sin(a), 0, std::cos(a)};
    const Vector3 c = out * 150 + Vector3{0, 2.5f, 0};
    road.push_back({c, c + out * 7, c - out * 7});
  }
  AddMesh(MeshBuilder::Ribbon(road, true, 10), Textured(TextureGenerator::Asphalt(256, 2)), {}, 0);

  const std::shared_ptr<Mesh> shapes[] = {MeshBuilder::Box({2, 2, 2}), MeshBuilder::Cylinder(0.5f, 4, 16),
                                          MeshBuilder::Sphere(1, 16, 10), MeshBuilder::Capsule(0.5f, 2, 16, 4)};
  const std::shared_ptr<Material> looks[] = {
      Textured(TextureGenerator::BrickWall(256, 3, {0.7f, 0.3f, 0.2f}, {0.8f, 0.8f, 0.8f}, 4, 6)),
      Textured(TextureGenerator::Checker(64, 4, {1, 0.1f, 0.1f}, Color::white())),
      Textured(TextureGenerator::Snow(128, 4)), Textured(nullptr)};
  for (int i = 0; i < 296; ++i) {
    const float a = 2 * mathf::kPi * static_cast<float>(i) / 148;
    const float r = i % 2 == 0 ? 140 : 160;
    AddMesh(shapes[i % 4], looks[(i / 4) % 4], {std::sin(a) * r, 3.5f, std::cos(a) * r}, static_cast<float>(i * 37));
  }

  // The field strung out ahead of the camera, 8 m to 150 m off (the stage holds it inactive).
  GameObject& field = GameObject::Create("Bikes");
  const scenes::RaceLook look = scenes::LookFor(Enviornments::Desert);
  for (int i = 0; i < 10; ++i) {
    GameObject& bike = GameObject::Create("Bike", &field.transform());
    const float ahead = 8 + 142 * static_cast<float>(i * i) / 81;
    bike.transform().SetPosition({ahead, 2.5f, 146 + static_cast<float>(i % 3) * 2});
    bike.transform().SetEulerAngles({0, 90, 0});
    const float k = static_cast<float>(i) / 9;
    const Color paint{0.9f - 0.7f * k, 0.2f + 0.6f * k, 0.3f};
    GameObject& seat = scenes::BuildBikeBody(bike, i, paint, look);
    scenes::BuildRiderFigure(seat, paint, Color::white(), look);
  }

  GameObject& fire = GameObject::Create("Fire");
  fire.transform().SetPosition({20, 3, 148});
  fire.transform().SetEulerAngles({-90, 0, 0});
  ParticleSystem& flames = fire.AddComponent<ParticleSystem>();
  flames.emissionRate = 200;
  flames.startColor = {1, 0.5f, 0.1f};

  GameObject& hud = GameObject::Create("HUD");
  hud.SetLayer(kHudLayer);
  Camera& hudCamera = hud.AddComponent<Camera>();
  hudCamera.depth = 1;
  hudCamera.cullingMask = 1u << kHudLayer;
  hud.AddComponent<HudCamera>();
  for (int i = 0; i < 10; ++i) {
    GameObject& row = GameObject::Create("Row");
    row.SetLayer(kHudLayer);
    row.transform().SetPosition({-6, 3 - 0.4f * static_cast<float>(i), 1});
    TextLabel& label = row.AddComponent<TextLabel>();
    label.text = "Rider " + std::to_string(i + 1) + "   1:2" + std::to_string(i) + ".45";
    label.characterSize = 0.3f;
    label.anchor = TextAnchor::UpperLeft;
    row.AddComponent<Sprite>().size = {2.5f, 0.35f};
    row.GetComponent<Sprite>()->color = {0, 0, 0, 0.4f};
  }
}

// One engine and window for every benchmark (there is one engine per process).
struct Stage {
  Engine engine;
  std::unique_ptr<GlRenderer> renderer;
  std::string error;
  GameObject* bikes = nullptr;  // shown by BM_RenderBikes alone
  Stage() {
    WindowSettings settings;
    settings.vsync = false;
    renderer = GlRenderer::Create(settings, error);
    if (!renderer) return;
    engine.Build([&] {
      BuildRace();
      bikes = GameObject::Find("Bikes");
      bikes->SetActive(false);
    });
    engine.RunFrames(60);  // a second of fire
  }
};
// The static is built on the first call, inside whichever benchmark runs first and before its
// timed loop, and then shared by the others.
Stage& TheStage() {
  static Stage stage;
  return stage;
}

// Draws a frame per iteration, after one that builds and uploads what it shows.
void DrawFrames(benchmark::State& state, Stage& stage) {
  stage.renderer->Render();
  stage.renderer->Finish();
  for (auto _ : state) {
    stage.renderer->Render();
    stage.renderer->Present();
    stage.renderer->Finish();
  }
  state.counters["draw_calls"] = stage.renderer->drawCalls();
  state.counters["triangles"] = stage.renderer->meshTriangles();
}

// Arg: the ground's draw order. 0 draws it among the rest, nearest first by its middle (here,
// before most of what stands on it); 1 after all of them, so that the hidden ground is never shaded.
void BM_RenderRaceFrame(benchmark::State& state) {
  Stage& stage = TheStage();
  if (!stage.renderer) {
    state.SkipWithError(("no OpenGL context: " + stage.error).c_str());
    return;
  }
  Ground()->drawOrder = static_cast<int>(state.range(0));
  DrawFrames(state, stage);
  state.counters["pixels"] = stage.renderer->width() * stage.renderer->height();
}
BENCHMARK(BM_RenderRaceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 draws each bike and rider at the detail its size on screen calls for, 0 always at full
// detail (as before there were coarser levels).
void BM_RenderBikes(benchmark::State& state) {
  Stage& stage = TheStage();
  if (!stage.renderer) {
    state.SkipWithError(("no OpenGL context: " + stage.error).c_str());
    return;
  }
  GameObject* field = stage.bikes;
  std::vector<std::pair<MeshFilter*, std::shared_ptr<const Mesh>>> levelled;
  if (state.range(0) == 0) {
    for (MeshFilter* filter : field->GetComponentsInChildren<MeshFilter>(true)) {
      auto fullOnly = std::make_shared<Mesh>(*filter->mesh);
      fullOnly->coarser = {};
      levelled.emplace_back(filter, std::exchange(filter->mesh, fullOnly));
    }
  }
  field->SetActive(true);
  DrawFrames(state, stage);
  field->SetActive(false);
  for (auto& [filter, mesh] : levelled) filter->mesh = mesh;
}
BENCHMARK(BM_RenderBikes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame that shows what the last one showed (a still menu): gathering the scene and finding it
// unchanged, without drawing.
void BM_StillRaceFrame(benchmark::State& state) {
  Stage& stage = TheStage();
  if (!stage.renderer) {
    state.SkipWithError(("no OpenGL context: " + stage.error).c_str());
    return;
  }
  GameObject* fire = nullptr;
  stage.engine.Build([&] { fire = GameObject::Find("Fire"); });
  fire->SetActive(false);  // particles move by themselves
  stage.renderer->RenderIfChanged();
  int drawn = 0;
  for (auto _ : state) drawn += stage.renderer->RenderIfChanged() ? 1 : 0;
  fire->SetActive(true);
  state.counters["drawn"] = drawn;
}
BENCHMARK(BM_StillRaceFrame)->Unit(benchmark::kMicrosecond);

// The CPU side alone: gathering what the scene holds.
void BM_CollectRaceScene(benchmark::State& state) {
  Stage& stage = TheStage();
  // Made outside the loop, so its construction is not timed and each Collect reuses the same
  // object.
  FrameScene frame;
  for (auto _ : state) {
    frame.Collect(stage.engine);
    benchmark::DoNotOptimize(frame.meshes.data());
  }
  state.counters["meshes"] = static_cast<double>(frame.meshes.size());
}
BENCHMARK(BM_CollectRaceScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
