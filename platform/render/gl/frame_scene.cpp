#include "platform/render/gl/frame_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace engine {

void FrameScene::Collect(Engine& engine) {
  cameras.clear();
  uiCameras.clear();
  for (Camera* camera : Camera::allCameras()) {
    (camera->GetComponent<HudCamera>() ? uiCameras : cameras).push_back(camera);
  }
  meshes.clear();
  lights.clear();
  settings = nullptr;
  particles.clear();
  flats.clear();
  // Depth first, parents before children, siblings and components in order: the order a UI
  // layer draws its flats in, later on top.
  std::vector<const GameObject*> pending;
  const std::vector<GameObject*> objects = engine.Objects();
  for (auto root = objects.rbegin(); root != objects.rend(); ++root) {
    if (!(*root)->transform().parent()) pending.push_back(*root);
  }
  int order = 0;
  while (!pending.empty()) {
    const GameObject* object = pending.back();
    pending.pop_back();
    if (object->destroyed() || !object->activeInHierarchy()) continue;
    const std::vector<Transform*>& children = object->transform().children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(&(*child)->gameObject());
    const int layer = object->layer();
    for (const auto& owned : object->components()) {
      const Component* c = owned.get();
      if (!c->alive()) continue;
      const auto* behaviour = dynamic_cast<const Behaviour*>(c);
      if (!behaviour || !behaviour->enabled()) continue;
      if (const auto* r = dynamic_cast<const MeshRenderer*>(c)) {
        const MeshFilter* filter = object->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        const Matrix4x4& model = object->transform().localToWorldMatrix();
        const Bounds& b = filter->mesh->bounds();
        const Vector3 scale = object->transform().lossyScale();
        const float maxScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        meshes.push_back({r, &filter->mesh, model, model.MultiplyPoint(b.center), b.extents.magnitude() * maxScale, layer});
      } else if (const auto* light = dynamic_cast<const Light*>(c)) {
        lights.push_back(light);
      } else if (const auto* s = dynamic_cast<const RenderSettings*>(c)) {
        if (!settings) settings = s;
      } else if (const auto* p = dynamic_cast<const ParticleSystem*>(c)) {
        if (p->particleCount() > 0) particles.push_back({p, layer});
      } else if (dynamic_cast<const Sprite*>(c)) {
        flats.push_back({FlatKind::Sprite, behaviour, object->transform().localToWorldMatrix(), layer, order++});
      } else if (dynamic_cast<const TextLabel*>(c)) {
        flats.push_back({FlatKind::Text, behaviour, object->transform().localToWorldMatrix(), layer, order++});
      } else if (dynamic_cast<const Image*>(c)) {
        flats.push_back({FlatKind::Image, behaviour, object->transform().localToWorldMatrix(), layer, order++});
      }
    }
  }
}

}  // namespace engine
