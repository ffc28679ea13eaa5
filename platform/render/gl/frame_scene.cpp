/*
 * Walks the engine's objects once and sorts what they show into separate lists, with the cameras
 * taken ready-made from Camera. Destroyed or inactive objects and dead or disabled components are
 * dropped here. Layers are only recorded, since which of them to show differs from camera to
 * camera. Entries hold raw pointers into components, so a collected scene must be let go before
 * those components are.
 */
#include "platform/render/gl/frame_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace engine {

void FrameScene::Collect(Engine& engine) {
  cameras = Camera::allCameras();
  meshes.clear();
  lights.clear();
  settings = nullptr;
  particles.clear();
  flats.clear();
  int order = 0;
  for (GameObject* object : engine.Objects()) {
    if (object->destroyed() || !object->activeInHierarchy()) continue;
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
        // The largest absolute axis scale keeps the sphere around the mesh under uneven or
        // mirrored scaling: (1, -3, 2) multiplies the radius by 3.
        const float maxScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        meshes.push_back({r, &filter->mesh, model, model.MultiplyPoint(b.center), b.extents.magnitude() * maxScale, layer});
      } else if (const auto* light = dynamic_cast<const Light*>(c)) {
        lights.push_back(light);
      } else if (const auto* s = dynamic_cast<const RenderSettings*>(c)) {
        // With several settings components the first one met wins.
        if (!settings) settings = s;
      } else if (const auto* p = dynamic_cast<const ParticleSystem*>(c)) {
        if (p->particleCount() > 0) particles.push_back({p, layer});
      } else if (dynamic_cast<const Sprite*>(c)) {
        // Types derived from Sprite, such as ClippedSprite, land here too. One counter runs
        // through all three flat kinds, so ties between different kinds can be settled.
        flats.push_back({FlatKind::Sprite, behaviour, object->transform().localToWorldMatrix(), layer, 0, order++});
      } else if (dynamic_cast<const TextLabel*>(c)) {
        flats.push_back({FlatKind::Text, behaviour, object->transform().localToWorldMatrix(), layer, 0, order++});
      } else if (const auto* image = dynamic_cast<const Image*>(c)) {
        flats.push_back({FlatKind::Image, behaviour, object->transform().localToWorldMatrix(), layer, image->sortingOrder, order++});
      }
    }
  }
}

}  // namespace engine
