/*
 * Builds a small scene in code: a main view of coloured boxes and a HUD of named buttons. The
 * layer kHudLayer keeps the two apart, as the main camera leaves it out and the HUD camera shows
 * nothing else. RegisterQaScenes only hands BuildQaControls to the engine, which runs it to create
 * the objects. The HUD camera must come before the buttons, since its half extents place them and
 * its transform is their parent.
 */
#include "app/qa_scene.h"

#include <memory>

#include "app/qa_probe.h"
#include "platform/bikekit/bike_camera.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/scene/light.h"
#include "platform/render/scene/material.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/render/scene/render_settings.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_button.h"
#include "platform/ui/text_label.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Far from the game's own build indices.
constexpr int kQaControlsIndex = 1000;
constexpr int kHudLayer = 5;

void AddBox(const char* name, Vector3 position, Vector3 size, Color color) {
  GameObject& box = GameObject::Create(name);
  box.transform().SetPosition(position);
  box.AddComponent<engine::MeshFilter>().mesh = engine::MeshBuilder::Box(size);
  // Each box gets its own material, so changing one colour leaves the others alone.
  auto material = std::make_shared<engine::Material>();
  material->color = color;
  box.AddComponent<engine::MeshRenderer>().SetMaterial(material);
}

void AddButton(engine::Transform& hud, const char* name, Vector2 at, float side, Color color) {
  GameObject& button = GameObject::Create(name, &hud);
  button.SetLayer(kHudLayer);
  button.transform().SetLocalPosition({at.x, at.y, 1});
  auto& sprite = button.AddComponent<engine::Sprite>();
  sprite.color = color;
  sprite.size = {side, side};
  auto& press = button.AddComponent<engine::SpriteButton>();
  press.size = {side, side};
  // The button targets its own object, where the QaProbe added below sits. The three method names
  // are plain strings and must match those QaProbe lists in ENGINE_METHODS.
  press.targetObject = button;
  press.pressedMethod = "Down";
  press.releasedMethod = "Up";
  press.clickedMethod = "Click";
  button.AddComponent<QaProbe>();

  GameObject& caption = GameObject::Create("caption", &button.transform());
  caption.SetLayer(kHudLayer);
  // Slightly nearer the camera than the button's face, so the text is not hidden by the sprite.
  caption.transform().SetLocalPosition({0, 0, -0.01f});
  auto& label = caption.AddComponent<engine::TextLabel>();
  label.text = name;
  label.characterSize = 0.22f;
  label.color = Color::black();
}

void BuildQaControls() {
  auto& look = GameObject::Create("Look").AddComponent<engine::RenderSettings>();
  look.skyTop = {0.15f, 0.3f, 0.8f};
  look.skyHorizon = {0.75f, 0.85f, 0.95f};

  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0, 2.5f, -6});
  eye.transform().SetEulerAngles({12, 0, 0});
  // Clears bit 5 alone and leaves the rest of the mask as it was, so the buttons do not show up in
  // the main view.
  eye.AddComponent<engine::Camera>().cullingMask &= ~(1u << kHudLayer);
  eye.AddComponent<engine::BikeCamera>();  // no target: it holds still, but C still flips its view

  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<engine::Light>().intensity = 0.9f;

  // The ground's top lies at y = 0 (centre -0.1, height 0.2), and each box is centred at half its
  // height to stand on it: Blue is 2 high and sits at y = 1.
  AddBox("Ground", {0, -0.1f, 8}, {30, 0.2f, 30}, {0.45f, 0.42f, 0.38f});
  AddBox("Red", {-2.5f, 0.75f, 6}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.15f, 0.1f});
  AddBox("Yellow", {0, 0.5f, 9}, {1, 1, 1}, {0.95f, 0.8f, 0.1f});
  AddBox("Blue", {2.5f, 1, 7}, {1, 2, 1}, {0.1f, 0.3f, 0.9f});

  GameObject& hud = GameObject::Create("HUD");
  hud.SetLayer(kHudLayer);
  auto& hudCamera = hud.AddComponent<engine::Camera>();
  hudCamera.depth = 1;
  hudCamera.cullingMask = 1u << kHudLayer;
  const Vector2 half = hud.AddComponent<engine::HudCamera>().halfExtents();
  hud.AddComponent<QaProbe>();  // takes PlayHorn

  const float side = 1.3f, gap = 0.15f;
  // Button centres that leave a gap to the screen edge. With half extents of 8 by 5, edgeX is 7.2
  // and lowY is -4.2; neighbours are 1.45 apart, so Right lands at x = -5.75 and the kick buttons
  // at y = -2.75.
  const float edgeX = half.x - side / 2 - gap, lowY = -half.y + side / 2 + gap;
  engine::Transform& layout = hud.transform();
  AddButton(layout, "Left", {-edgeX, lowY}, side, {0.2f, 0.7f, 0.9f});
  AddButton(layout, "Right", {-edgeX + side + gap, lowY}, side, {0.2f, 0.7f, 0.9f});
  AddButton(layout, "Brake", {edgeX - side - gap, lowY}, side, {0.9f, 0.3f, 0.3f});
  AddButton(layout, "Gas", {edgeX, lowY}, side, {0.3f, 0.85f, 0.3f});
  AddButton(layout, "LeftKick", {-edgeX, lowY + side + gap}, side, {0.9f, 0.6f, 0.2f});
  AddButton(layout, "RightKick", {edgeX, lowY + side + gap}, side, {0.9f, 0.6f, 0.2f});
  AddButton(layout, "pause_button", {edgeX, half.y - side / 2 - gap}, side, {0.85f, 0.85f, 0.85f});
}

}  // namespace

void RegisterQaScenes(engine::Engine& engine) { engine.RegisterScene(kQaControlsScene, kQaControlsIndex, BuildQaControls); }

}  // namespace app
