/*
 * Builds the parts of a 3D showroom: materials, mesh objects, sky, lights and a turntable plate.
 * Shape joins a mesh and a material into a drawn object, and TurntablePlate uses it together with
 * NewMaterial; SkyAndLights stands apart and makes root objects of its own.
 */
#include "scenes/menus/showroom_kit.h"

#include "platform/render/scene/light.h"
#include "platform/render/scene/mesh_builder.h"
#include "platform/render/scene/mesh_filter.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/render/scene/render_settings.h"

namespace scenes::showroom {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Transform;
using engine::Vector3;

std::shared_ptr<Material> NewMaterial(const std::string& name, Color color,
                                      std::shared_ptr<const engine::Texture2D> texture) {
  auto material = std::make_shared<Material>();
  material->name = name;
  material->color = color;
  material->mainTexture = std::move(texture);
  return material;
}

// Mesh and material are held by shared pointers, so several shapes can use the same one; a change
// to a shared material then shows on all of them.
GameObject& Shape(const std::string& name, Transform* parent, std::shared_ptr<const engine::Mesh> mesh, Vector3 at,
                  std::shared_ptr<Material> material, Vector3 scale) {
  GameObject& object = GameObject::Create(name, parent);
  object.transform().SetLocalPosition(at);
  object.transform().SetLocalScale(scale);
  object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
  object.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
  return object;
}

void SkyAndLights(Color skyTop, Color skyHorizon, Color ambient) {
  GameObject& sky = GameObject::Create("Sky");
  auto& settings = sky.AddComponent<engine::RenderSettings>();
  settings.skyTop = skyTop;
  settings.skyHorizon = skyHorizon;
  settings.ambientLight = ambient;
  GameObject& key = GameObject::Create("Key Light");
  key.transform().SetEulerAngles({50, -35, 0});
  key.AddComponent<engine::Light>().intensity = 1.1f;
  GameObject& fill = GameObject::Create("Fill Light");
  // Turned 185 degrees from the key light's -35, so it shines from nearly the opposite side, at
  // about a third of the strength.
  fill.transform().SetEulerAngles({20, 150, 0});
  auto& fillLight = fill.AddComponent<engine::Light>();
  fillLight.intensity = 0.35f;
  fillLight.color = Color(0.55f, 0.65f, 1.0f);
}

// Raising the plate by half its height puts its foot at 0 and its upper face at top. The ring is
// 0.05 wider and 0.04 high, so top has to exceed 0.04 for the plate to rise out of it.
void TurntablePlate(Transform& table, float top, Color ring) {
  Shape("Plate", &table, engine::MeshBuilder::Cylinder(1.7f, top, 48), {0, top / 2, 0},
        NewMaterial("turntable", Color(0.22f, 0.23f, 0.28f)));
  auto glow = NewMaterial("turntable ring", ring);
  glow->unlit = true;
  Shape("Ring", &table, engine::MeshBuilder::Cylinder(1.75f, 0.04f, 48), {0, 0.02f, 0}, glow);
}

}  // namespace scenes::showroom
