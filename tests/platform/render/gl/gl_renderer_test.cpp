#include "platform/render/gl/gl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl/png_codec.h"
#include "platform/render/scene/blob_shadow.h"
#include "platform/render/scene/light.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/render/scene/particle_system.h"
#include "platform/render/scene/render_settings.h"
#include "platform/render/scene/sprite_collection.h"
#include "platform/render/scene/texture_generator.h"
#include "platform/render/scene/wheel_spray.h"
#include "platform/render/scene/wind_streaks.h"
#include "platform/render/screen.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "tests/support/files.h"

namespace engine {
namespace {

constexpr int kWidth = 320, kHeight = 180;
// The main camera leaves this layer out and the HUD camera draws nothing else, so neither picture
// shows up in the other.
constexpr int kHudLayer = 5;

struct Rgb {
  int r, g, b;
};

// Records what the window hands the input layer.
struct InputLog : WindowEvents {
  std::vector<Vector2> presses;
  std::vector<Key> keys;
  void OnMouseButton(MouseButton button, bool down, Vector2 position) override {
    // Releases and other buttons are dropped, so the test can count presses exactly.
    if (button == MouseButton::Left && down) presses.push_back(position);
  }
  void OnKey(Key key, bool down, bool) override {
    if (down) keys.push_back(key);
  }
};

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    settings.videoDriver = "offscreen";  // no window on the desktop of whoever runs the tests
    std::string error;
    renderer_ = GlRenderer::Create(settings, error);
    // The skip ends the test before its body, so the tests can use renderer_ without a null check.
    // TearDown still runs, and resetting an empty pointer does no harm.
    if (!renderer_) GTEST_SKIP() << "no OpenGL context on this machine: " << error;
  }
  void TearDown() override {
    renderer_.reset();
    // The Screen size is shared by the whole process, so the small window's size must not leak
    // into later tests.
    Screen::SetSize(1280, 720);
  }

  // A camera at the origin looking along +z at a green box, under a blue sky; a red square and
  // white text on the HUD in the lower-left corner.
  void BuildScene() {
    engine_.Build([&] {
      GameObject& look = GameObject::Create("Look");
      RenderSettings& settings = look.AddComponent<RenderSettings>();
      settings.skyTop = {0.1f, 0.2f, 0.9f};
      settings.skyHorizon = {0.4f, 0.6f, 1.0f};
      settings.ambientLight = {0.3f, 0.3f, 0.3f};

      Camera& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
      // Without this the main camera would also draw the badge and caption as objects in the
      // scene.
      camera.cullingMask &= ~(1u << kHudLayer);

      GameObject& sun = GameObject::Create("Sun");
      sun.transform().SetEulerAngles({50, 0, 0});  // shining down and forward, on the box's front
      sun.AddComponent<Light>().intensity = 0.8f;

      GameObject& box = GameObject::Create("Box");
      box.transform().SetPosition({0, 0, 5});
      box.AddComponent<MeshFilter>().mesh = MeshBuilder::Box({2, 2, 2});
      auto green = std::make_shared<Material>();
      green->color = {0.1f, 0.9f, 0.1f};
      box.AddComponent<MeshRenderer>().SetMaterial(green);

      GameObject& hud = GameObject::Create("HUD");
      hud.SetLayer(kHudLayer);
      Camera& hudCamera = hud.AddComponent<Camera>();  // HudCamera sets it up when it wakes
      hud.AddComponent<HudCamera>();
      hudCamera.depth = 1;
      hudCamera.cullingMask = 1u << kHudLayer;

      // The HUD shows 7.2 units top to bottom (720 layout pixels of 0.01): a unit is 25 pixels here.
      GameObject& badge = GameObject::Create("Badge");
      badge.SetLayer(kHudLayer);
      // At 25 pixels per unit from the centre of the frame: x is 160 - 5.5 * 25 = 22.5 and y is 90
      // + 2.7 * 25 = 157.5 from the top, which is where the test samples.
      badge.transform().SetPosition({-5.5f, -2.7f, 1});
      Sprite& sprite = badge.AddComponent<Sprite>();
      sprite.color = {1, 0, 0};
      sprite.spriteName = "badge";
      // The picture is plain white, so the sprite's own colour decides what is seen.
      engine_.Service<SpriteCollection>().Add("badge", TextureGenerator::Checker(8, 1, Color::white(), Color::white()));

      GameObject& caption = GameObject::Create("Caption");
      caption.SetLayer(kHudLayer);
      caption.transform().SetPosition({4, -2.7f, 1});
      TextLabel& label = caption.AddComponent<TextLabel>();
      label.text = "LAP";
      label.characterSize = 1.2f;
    });
  }

  static Rgb At(const PixelBuffer& p, int x, int y) {  // y from the top
    // Rows follow one another without padding, four bytes to a pixel: in a 320 wide frame, x 160,
    // y 2 starts at (2 * 320 + 160) * 4 = 3200. There is no range check, so x and y must lie
    // inside the buffer.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
  }

  Engine engine_;
  // Declared after the engine, so it is destroyed before it; TearDown normally releases it earlier
  // still.
  std::unique_ptr<GlRenderer> renderer_;
};

TEST_F(GlRendererTest, DrawsSkyBoxAndHud) {
  BuildScene();
  renderer_->Render();
  const PixelBuffer frame = renderer_->ReadPixels();
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);
  ASSERT_EQ(frame.rgba.size(), static_cast<std::size_t>(kWidth * kHeight * 4));

  const Rgb sky = At(frame, kWidth / 2, 2);
  EXPECT_GT(sky.b, 150);
  EXPECT_GT(sky.b, sky.r + 50);
  EXPECT_GT(sky.b, sky.g);
  const Rgb box = At(frame, kWidth / 2, kHeight / 2);
  EXPECT_GT(box.g, 100);
  EXPECT_GT(box.g, box.r + 60);
  EXPECT_GT(box.g, box.b + 60);
  // The sky is lighter towards the horizon (the box hides the middle: look beside it).
  EXPECT_GT(At(frame, 10, kHeight / 2).r, sky.r);
  // The HUD square: x 10..35, y 145..170 from the top.
  const Rgb badge = At(frame, 22, 158);
  EXPECT_GT(badge.r, 200);
  EXPECT_LT(badge.g, 40);
  EXPECT_LT(badge.b, 40);
  // The caption: some white pixels around x 260..300 near the bottom.
  int white = 0;
  for (int y = 140; y < 175; ++y) {
    for (int x = 240; x < 320; ++x) {
      const Rgb c = At(frame, x, y);
      // Counting bright pixels in a generous area keeps the check independent of the exact glyph
      // shapes. The badge lies far to the left and cannot add to the count.
      if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
    }
  }
  EXPECT_GT(white, 20);

  std::set<int> colours;
  // Red, green and blue are packed into one int so that the set counts distinct colours. More than
  // ten shows that there is shading and a gradient, not a few flat fills.
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4) colours.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
  EXPECT_GT(colours.size(), 10u);
  EXPECT_GT(renderer_->drawCalls(), 2);
}

// A still picture is drawn once; any change to what it shows brings the next frame.
TEST_F(GlRendererTest, DrawsAFrameOnlyWhenThePictureChanges) {
  BuildScene();
  ASSERT_TRUE(renderer_->RenderIfChanged());
  EXPECT_FALSE(renderer_->RenderIfChanged());
  auto find = [](const char* name) { return GameObject::Find(name); };
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"text", [&] { find("Caption")->GetComponent<TextLabel>()->text = "POS"; }},
      {"sprite colour", [&] { find("Badge")->GetComponent<Sprite>()->color.a = 0.5f; }},
      {"picture", [&] { engine_.Service<SpriteCollection>().Add("badge", TextureGenerator::Checker(8, 2, Color::white(), Color::black())); }},
      {"material", [&] { find("Box")->GetComponent<MeshRenderer>()->material()->color = Color::white(); }},
      {"texture", [&] { find("Box")->GetComponent<MeshRenderer>()->material()->mainTexture = TextureGenerator::Snow(8, 1); }},
      {"object moved", [&] { find("Box")->transform().SetPosition({0, 1, 5}); }},
      {"object hidden", [&] { find("Box")->SetActive(false); }},
      {"camera turned", [&] { find("Main Camera")->transform().SetEulerAngles({0, 5, 0}); }},
      {"fog", [&] { find("Look")->GetComponent<RenderSettings>()->fog = true; }},
      {"light", [&] { find("Sun")->GetComponent<Light>()->intensity = 0.2f; }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(renderer_->RenderIfChanged()) << what;
    EXPECT_FALSE(renderer_->RenderIfChanged()) << what;
  }
}

TEST_F(GlRendererTest, ScreenshotOfAFrameIsAPng) {
  BuildScene();
  renderer_->Install(engine_);
  const std::string path = (testsupport::FreshDir("frame") / "frame.png").string();
  ASSERT_TRUE(renderer_->RequestScreenshot(path));
  engine_.RunFrame();

  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  PixelBuffer decoded;
  ASSERT_TRUE(PngCodec::Decode(bytes, decoded));
  EXPECT_EQ(decoded.width, kWidth);
  EXPECT_EQ(decoded.height, kHeight);
  EXPECT_GT(At(decoded, kWidth / 2, kHeight / 2).g, 100);  // the box
  EXPECT_GT(At(decoded, kWidth / 2, 2).b, 150);            // the sky at the top: rows run top-down
  std::remove(path.c_str());
}

TEST_F(GlRendererTest, ParticlesAndFogShow) {
  BuildScene();
  engine_.Build([] {
    GameObject& smoke = GameObject::Create("Smoke");
    smoke.transform().SetPosition({-3, 1.5f, 6});
    ParticleSystem& p = smoke.AddComponent<ParticleSystem>();
    // With no playing on its own and no speed, the three particles from Emit are the ones seen,
    // and they stay at the emitter's position.
    p.playOnAwake = false;
    p.startSpeed = 0;
    p.startSize = 2;
    p.startColor = {1, 1, 0};
    p.blend = ParticleBlend::Alpha;
  });
  ParticleSystem& smoke = *GameObject::Find("Smoke")->GetComponent<ParticleSystem>();
  smoke.Emit(3);
  renderer_->Render();
  const Camera& camera = *GameObject::Find("Main Camera")->GetComponent<Camera>();
  const Vector3 at = camera.WorldToScreenPoint({-3, 1.5f, 6});
  // Camera points count y from the bottom and pixel rows count from the top, hence the flip: y 100
  // becomes row 180 - 1 - 100 = 79.
  const Rgb yellow = At(renderer_->ReadPixels(), static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y));
  EXPECT_GT(yellow.r, 150);
  EXPECT_GT(yellow.g, 150);
  // The sky behind is strongly blue, so a low blue value shows that the particles cover it.
  EXPECT_LT(yellow.b, 120);

  // Thick fog turns the box to the fog colour.
  RenderSettings& settings = *GameObject::Find("Look")->GetComponent<RenderSettings>();
  settings.fog = true;
  settings.fogMode = FogMode::Exponential;
  // The box's front is 4 units away, so exponential fog leaves e^(-5 * 4) of its colour,
  // practically nothing.
  settings.fogDensity = 5;
  settings.fogColor = {1, 0, 1};
  renderer_->Render();
  const Rgb fogged = At(renderer_->ReadPixels(), kWidth / 2, kHeight / 2);
  EXPECT_GT(fogged.r, 240);
  EXPECT_LT(fogged.g, 15);
  EXPECT_GT(fogged.b, 240);
}

TEST_F(GlRendererTest, ChangedMeshesAndTexturesShowNextFrameBrokenOnesAreSkipped) {
  BuildScene();
  GameObject& box = *GameObject::Find("Box");
  // A filter's mesh is const: a change is made to a copy of one's own.
  const auto mesh = std::make_shared<Mesh>(*box.GetComponent<MeshFilter>()->mesh);
  box.GetComponent<MeshFilter>()->mesh = mesh;
  auto texture = std::make_shared<Texture2D>(1, 1);
  box.GetComponent<MeshRenderer>()->material()->mainTexture = texture;
  box.GetComponent<MeshRenderer>()->material()->unlit = true;
  renderer_->Render();
  EXPECT_GT(At(renderer_->ReadPixels(), kWidth / 2, kHeight / 2).g, 200);

  texture->SetPixel(0, 0, {255, 0, 255, 255});  // green x magenta: black
  renderer_->Render();
  const Rgb dark = At(renderer_->ReadPixels(), kWidth / 2, kHeight / 2);
  EXPECT_LT(dark.r + dark.g + dark.b, 60);

  std::vector<Vector3> moved = mesh->positions();
  for (Vector3& p : moved) p.x += 3;  // aside from the middle of the view, still in it
  mesh->SetPositions(moved);
  renderer_->Render();
  EXPECT_GT(At(renderer_->ReadPixels(), kWidth / 2, kHeight / 2).b, 150);  // sky

  LogCapture log;
  mesh->SetTriangles({0, 1, 99});
  renderer_->Render();
  renderer_->Render();
  EXPECT_EQ(log.Count("not drawn"), 1);
}

// A mesh small on screen draws its coarser level (and that one's own, smaller still), whatever
// the distance or lens that makes it small; one that is large draws itself. The coarse level is
// built only where it is drawn.
TEST_F(GlRendererTest, MeshesSmallOnScreenDrawTheirCoarserLevels) {
  BuildScene();
  GameObject& box = *GameObject::Find("Box");
  Camera& camera = *GameObject::Find("Main Camera")->GetComponent<Camera>();
  auto fine = MeshBuilder::Sphere(1, 24, 12);
  auto coarse = MeshBuilder::Sphere(1, 8, 5);
  auto coarsest = Mesh::Deferred("coarsest", [] { return MeshBuilder::Box({2, 2, 2}); });
  coarse->coarser = {coarsest, 0.05f};
  fine->coarser = {coarse, 0.2f};  // its bounds' sphere (radius 1.73) from 15 m in this 60 degree camera
  box.GetComponent<MeshFilter>()->mesh = fine;
  struct Case {
    float distance, fieldOfView;
    const Mesh* drawn;
  };
  const Case cases[] = {{5, 60, fine.get()},    {14, 60, fine.get()},     {20, 60, coarse.get()},     {50, 60, coarse.get()},
                        {80, 60, coarsest.get()}, {80, 25, coarse.get()}, {20, 150, coarsest.get()}, {0.5f, 60, fine.get()}};
  for (const Case& c : cases) {
    box.transform().SetPosition({0, 0, c.distance});
    camera.fieldOfView = c.fieldOfView;
    renderer_->Render();
    EXPECT_EQ(renderer_->meshTriangles(), c.drawn->triangleCount()) << c.distance << " m, " << c.fieldOfView << " degrees";
    if (c.distance == 50) {
      EXPECT_FALSE(coarsest->built());
    }
  }
}

// Looking down at a grey floor: a bike's blob darkens it, a blob inside the bike's hierarchy does
// not add its own, and a blob's drop puts it on the ground under a raised object.
TEST_F(GlRendererTest, BlobShadowsDarkenTheGroundUnderThem) {
  engine_.Build([] {
    GameObject& eye = GameObject::Create("Main Camera");
    eye.transform().SetPositionAndRotation({0, 8, 0}, Quaternion::Euler(50, 0, 0));
    eye.AddComponent<Camera>();
    GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({60, 0, 0});
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0, -0.05f, 8});
    floor.AddComponent<MeshFilter>().mesh = MeshBuilder::Box({30, 0.1f, 30});
    floor.AddComponent<MeshRenderer>();
    GameObject& bike = GameObject::Create("Bike");
    bike.transform().SetPosition({-2, 0, 7});
    bike.AddComponent<BlobShadow>().size = {1.5f, 1.5f};
    GameObject& rider = GameObject::Create("Rider", &bike.transform());
    rider.transform().SetLocalPosition({4, 0, 0});
    rider.AddComponent<BlobShadow>().size = {1.5f, 1.5f};
    GameObject& fallen = GameObject::Create("Fallen");
    fallen.transform().SetPosition({0, 1, 10});
    BlobShadow& blob = fallen.AddComponent<BlobShadow>();
    blob.size = {1.5f, 1.5f};
    blob.drop = 1;
  });
  for (BlobShadow* blob : engine_.FindObjectsOfType<BlobShadow>()) blob->opacity = 0.8f;
  renderer_->Render();
  const PixelBuffer frame = renderer_->ReadPixels();
  const Camera& camera = *GameObject::Find("Main Camera")->GetComponent<Camera>();
  auto grey = [&](Vector3 world) {
    const Vector3 at = camera.WorldToScreenPoint(world);
    const Rgb c = At(frame, static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y));
    return c.r + c.g + c.b;
  };
  const int floor = grey({3, 0, 7});
  EXPECT_GT(floor, 300);
  EXPECT_LT(grey({-2, 0, 7}), floor / 2);
  EXPECT_NEAR(grey({2, 0, 7}), floor, 12);  // the rider's, inside the bike's
  EXPECT_LT(grey({0, 0, 10}), floor / 2);
}

// Clouds cover the sky in their colour; the first light draws the sun's disc where it shines from.
TEST_F(GlRendererTest, SkyShowsTheSunAndClouds) {
  engine_.Build([] {
    GameObject::Create("Main Camera").AddComponent<Camera>();
    GameObject& look = GameObject::Create("Look");
    RenderSettings& settings = look.AddComponent<RenderSettings>();
    settings.skyTop = settings.skyHorizon = {0.1f, 0.2f, 0.6f};
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({10, 180, 0});  // shining from 10 degrees up straight ahead
    sun.AddComponent<Light>().color = {1, 1, 0.9f};
  });
  renderer_->Render();
  const Camera& camera = *GameObject::Find("Main Camera")->GetComponent<Camera>();
  const Vector3 sunAt = camera.WorldToScreenPoint(Quaternion::Euler(-10, 0, 0) * Vector3::forward() * 100);
  const Rgb disc = At(renderer_->ReadPixels(), static_cast<int>(sunAt.x), kHeight - 1 - static_cast<int>(sunAt.y));
  EXPECT_GT(disc.r, 240);
  EXPECT_GT(disc.b, 220);
  const Rgb clear = At(renderer_->ReadPixels(), 10, 5);
  EXPECT_LT(clear.r, 60);

  RenderSettings& settings = *GameObject::Find("Look")->GetComponent<RenderSettings>();
  settings.cloudCover = 1;
  settings.cloudColor = {0.9f, 0.1f, 0.1f};
  renderer_->Render();
  const Rgb overcast = At(renderer_->ReadPixels(), 10, 5);
  EXPECT_GT(overcast.r, 150);
  EXPECT_GT(overcast.r, overcast.b + 80);
}

// The camera, the box in front of it and a wheel's spray beside it go on together at a speed for
// a number of frames of 1/60 s; the picture against the one at rest. The sky is infinitely far:
// only the speed effects can change it.
TEST_F(GlRendererTest, WindStreaksAndWheelSprayShowOnlyAtSpeed) {
  BuildScene();
  engine_.Build([] {
    GameObject::Find("Main Camera")->AddComponent<WindStreaks>();
    GameObject& bike = GameObject::Create("Bike");
    bike.transform().SetPosition({1.5f, -0.5f, 6});
    bike.AddComponent<WheelSpray>().color = {1, 0.2f, 0.2f, 0.8f};
  });
  const std::vector<GameObject*> moving = {GameObject::Find("Main Camera"), GameObject::Find("Box"), GameObject::Find("Bike")};
  auto ride = [&](float metresPerSecond, int frames) {
    for (int i = 0; i < frames; ++i) {
      engine_.RunFrame();
      for (GameObject* o : moving) o->transform().SetPosition(o->transform().position() + Vector3{0, 0, metresPerSecond / 60});
      renderer_->Render();
    }
    return renderer_->ReadPixels();
  };
  const PixelBuffer still = ride(0, 3);
  // Pixels changed from the still picture: left of the middle (the air) and round the bike.
  auto changed = [&](const PixelBuffer& p, bool nearBike) {
    const Camera& camera = *GameObject::Find("Main Camera")->GetComponent<Camera>();
    const Vector3 bike = camera.WorldToScreenPoint(GameObject::Find("Bike")->transform().position());
    int n = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool inBikeBox = std::abs(x - static_cast<int>(bike.x)) < 40 && std::abs(kHeight - 1 - y - static_cast<int>(bike.y)) < 40;
        if (inBikeBox != nearBike || (!nearBike && x > kWidth / 3)) continue;
        const Rgb a = At(p, x, y), b = At(still, x, y);
        n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24 ? 1 : 0;
      }
    }
    return n;
  };
  const PixelBuffer slow = ride(8, 40);
  EXPECT_EQ(changed(slow, false), 0) << "no streaks at 29 km/h";
  EXPECT_EQ(changed(slow, true), 0) << "no spray at 29 km/h";
  const PixelBuffer fast = ride(70, 40);
  EXPECT_GT(changed(fast, false), 40) << "streaks at 252 km/h";
  EXPECT_GT(changed(fast, true), 40) << "spray at 252 km/h";
  // A jump of 50 m in a frame is a cut to another place, not speed: the streaks go at once.
  for (GameObject* o : moving) o->transform().SetPosition(o->transform().position() + Vector3{0, 0, 50});
  EXPECT_EQ(changed(ride(0, 1), false), 0);
}

// Below the horizon the sky is its horizon colour, above it the gradient, the line following a
// tilted camera; a hill in front still hides the sky.
TEST_F(GlRendererTest, SkyMeetsItsHorizonColourAtTheHorizon) {
  engine_.Build([] {
    GameObject& eye = GameObject::Create("Main Camera");
    eye.transform().SetEulerAngles({0, 0, 20});  // rolled: the horizon runs across at a slant
    eye.AddComponent<Camera>();
    RenderSettings& settings = GameObject::Create("Look").AddComponent<RenderSettings>();
    settings.skyTop = {0.0f, 0.0f, 1.0f};
    settings.skyHorizon = {1.0f, 0.0f, 0.0f};
    GameObject& hill = GameObject::Create("Hill");
    hill.transform().SetPosition({0, 0, 20});
    hill.AddComponent<MeshFilter>().mesh = MeshBuilder::Box({4, 4, 4});
    auto green = std::make_shared<Material>();
    green->color = {0, 1, 0};
    green->unlit = true;
    hill.AddComponent<MeshRenderer>().SetMaterial(green);
  });
  renderer_->Render();
  const PixelBuffer frame = renderer_->ReadPixels();
  const Camera& camera = *GameObject::Find("Main Camera")->GetComponent<Camera>();
  auto seen = [&](Vector3 direction) {
    const Vector3 at = camera.WorldToScreenPoint(direction * 100);
    const int x = static_cast<int>(at.x), y = kHeight - 1 - static_cast<int>(at.y);
    EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << ", " << y;
    return At(frame, std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1));
  };
  for (float yaw : {-20.0f, 20.0f}) {
    const Quaternion across = Quaternion::Euler(0, yaw, 0);
    const Rgb below = seen(across * Quaternion::Euler(5, 0, 0) * Vector3::forward());
    const Rgb above = seen(across * Quaternion::Euler(-15, 0, 0) * Vector3::forward());
    EXPECT_EQ(below.r, 255) << yaw;
    EXPECT_EQ(below.b, 0) << yaw;
    EXPECT_GT(above.b, 80) << yaw;
    EXPECT_LT(above.r, 200) << yaw;
  }
  const Rgb hill = At(frame, kWidth / 2, kHeight / 2);
  EXPECT_EQ(hill.g, 255);
  EXPECT_EQ(hill.r, 0);
}

// Light falls on the side of a surface that faces it; a two-sided surface seen from behind shows
// its back lit by what shines on the back, and a one-sided one is not drawn from behind.
TEST_F(GlRendererTest, TwoSidedSurfacesAreLitOnTheSideTheLightFalls) {
  std::shared_ptr<Material> white = std::make_shared<Material>();
  engine_.Build([&] {
    GameObject::Create("Main Camera").AddComponent<Camera>();
    RenderSettings& settings = GameObject::Create("Look").AddComponent<RenderSettings>();
    settings.ambientLight = {0.1f, 0.1f, 0.1f};
    settings.skyTop = settings.skyHorizon = {0, 0, 1};
    GameObject::Create("Sun").AddComponent<Light>();
    GameObject& wall = GameObject::Create("Wall");
    auto quad = std::make_shared<Mesh>();  // one face, towards -z
    quad->SetPositions({{-3, -3, 0}, {-3, 3, 0}, {3, 3, 0}, {3, -3, 0}});
    quad->SetNormals(std::vector<Vector3>(4, {0, 0, -1}));
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    wall.AddComponent<MeshFilter>().mesh = quad;
    wall.AddComponent<MeshRenderer>().SetMaterial(white);
  });
  struct Case {
    const char* name;
    float wallYaw;  // 0: its front towards the camera
    float sunYaw;   // 0: shining from the camera's side
    bool doubleSided;
    int red;  // -1: not drawn (the sky's blue shows)
  };
  const Case cases[] = {
      {"front, sun on it", 0, 0, false, 255},   {"front, sun behind", 0, 180, false, 25},
      {"back, sun on it", 180, 0, true, 255},   {"back, sun behind", 180, 180, true, 25},
      {"back, one-sided", 180, 0, false, -1},
  };
  for (const Case& c : cases) {
    GameObject::Find("Wall")->transform().SetPositionAndRotation({0, 0, 5}, Quaternion::Euler(0, c.wallYaw, 0));
    GameObject::Find("Sun")->transform().SetEulerAngles({0, c.sunYaw, 0});
    white->doubleSided = c.doubleSided;
    renderer_->Render();
    const Rgb seen = At(renderer_->ReadPixels(), kWidth / 2, kHeight / 2);
    if (c.red < 0) {
      EXPECT_GT(seen.b, 200) << c.name;
      EXPECT_LT(seen.r, 10) << c.name;
    } else {
      EXPECT_NEAR(seen.r, c.red, 3) << c.name;
    }
  }
}

TEST_F(GlRendererTest, WindowEventsReachInputQuitAndPause) {
  InputLog input;
  // The renderer is given the address of a local, which is why the test ends by setting the input
  // back to null: TearDown destroys the renderer after this object is gone.
  renderer_->SetInput(&input);
  std::vector<bool> pauses;
  renderer_->onPauseChanged = [&](bool paused) { pauses.push_back(paused); };
  renderer_->Install(engine_);
  renderer_->PollWindow();  // what a real display says about the new window (focus) comes first

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = 10;
  e.button.y = 20;  // from the top
  SDL_PushEvent(&e);
  // SDL_Event is a union, so it is cleared before reuse to keep the button's fields from being
  // read as key fields. SDL_PushEvent copies the event, which makes reusing it possible.
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  // The pushed events wait in SDL's queue until this frame polls them.
  engine_.RunFrame();

  ASSERT_EQ(input.presses.size(), 1u);
  EXPECT_FLOAT_EQ(input.presses[0].x, 10);
  // 20 from the top of a 180 high window is 160 from the bottom.
  EXPECT_FLOAT_EQ(input.presses[0].y, kHeight - 20);  // screen points count from the bottom
  EXPECT_EQ(input.keys, std::vector<Key>{Key::Escape});
  EXPECT_EQ(pauses, std::vector<bool>{true});
  // Escape is passed on as a key and does not end the program by itself; the SDL_QUIT event below
  // does.
  EXPECT_FALSE(engine_.quitRequested());

  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  engine_.RunFrame();
  EXPECT_TRUE(engine_.quitRequested());
  renderer_->SetInput(nullptr);
}

}  // namespace
}  // namespace engine
