/*
 * Flattens the hierarchy into one list per kind of drawable, so that drawing needs no walk of its
 * own. Collect first splits the cameras, then visits active objects with an explicit stack and
 * files each live, enabled behaviour by its dynamic type. Shadows are worked out to world-space
 * patches on the way, while most other entries keep pointers into the components. Those pointers
 * are why the lists must be collected afresh for each frame.
 */
#include "platform/render/gl/frame_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace engine {
namespace {

// The search starts at the parent, so an object's own shadow does not count. Any enabled shadow
// further up suppresses this one, which keeps nested patches from darkening the same ground twice.
bool InsideAnotherShadow(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    const auto* outer = t->gameObject().GetComponent<BlobShadow>();
    if (outer && outer->enabled()) return true;
  }
  return false;
}

// The patch lies across the forward axis, level from side to side (level along it too when the
// object stands steeply), a few centimetres up so that it never sinks into the ground.
ShadowDraw ShadowOf(const BlobShadow& blob, int layer) {
  const Transform& t = blob.transform();
  Vector3 along = t.forward();
  Vector3 across = Vector3::Cross(Vector3::up(), along);
  // Looking straight up or down, forward is parallel to up and the cross product vanishes, so the
  // object's right stands in.
  across = across.sqrMagnitude() < 1e-6f ? t.right() : across.normalized();
  Vector3 normal = Vector3::Cross(along, across);
  // Because across is level, normal.y is the cosine of the pitch: 0.7 is about 45 degrees. At 60
  // degrees it is 0.5, and the patch is laid flat.
  if (normal.y < 0.7f) {
    along = Vector3::Cross(across, Vector3::up()).normalized();
    normal = Vector3::up();
  }
  const Vector3 ground = t.position() - Vector3::up() * blob.drop;
  // Halved because ShadowDraw holds half-extents: a size.x of 2 gives an across vector of length
  // 1.
  return {ground + normal * 0.04f, across * (blob.size.x * 0.5f), along * (blob.size.y * 0.5f),
          mathf::Clamp01(blob.opacity), std::max(blob.height, 0.0f), layer};
}

}  // namespace

void FrameScene::Collect(Engine& engine) {
  cameras.clear();
  uiCameras.clear();
  // The cameras arrive sorted by depth, and appending keeps that order within both lists.
  for (Camera* camera : Camera::allCameras()) {
    (camera->GetComponent<HudCamera>() ? uiCameras : cameras).push_back(camera);
  }
  meshes.clear();
  lights.clear();
  // Reset here because the walk only sets it when it is null; a pointer from the last frame would
  // otherwise stay.
  settings = nullptr;
  shadows.clear();
  particles.clear();
  sprays.clear();
  flats.clear();
  // Depth first, parents before children, siblings and components in order: the order a UI
  // layer draws its flats in, later on top.
  std::vector<const GameObject*> pending;
  const std::vector<GameObject*> objects = engine.Objects();
  // Only roots are pushed, since children are reached through their parents. The stack is last in,
  // first out, so pushing in reverse makes the first root come off first.
  for (auto root = objects.rbegin(); root != objects.rend(); ++root) {
    if (!(*root)->transform().parent()) pending.push_back(*root);
  }
  int order = 0;
  while (!pending.empty()) {
    const GameObject* object = pending.back();
    pending.pop_back();
    // Skipping before the children are pushed drops the whole subtree, as nothing under an
    // inactive object is active.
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
        // Scaling by the largest axis keeps the sphere around the mesh under uneven scale: extents
        // of length 2 at scale (1, -3, 2) give radius 6. The entry holds the address of the
        // filter's pointer, not a share in the mesh.
        meshes.push_back({r, &filter->mesh, model, model.MultiplyPoint(b.center), b.extents.magnitude() * maxScale, layer});
      } else if (const auto* light = dynamic_cast<const Light*>(c)) {
        lights.push_back(light);
      } else if (const auto* s = dynamic_cast<const RenderSettings*>(c)) {
        // The first enabled settings in walk order win; later ones are ignored.
        if (!settings) settings = s;
      } else if (const auto* blob = dynamic_cast<const BlobShadow*>(c)) {
        if (!InsideAnotherShadow(*object)) shadows.push_back(ShadowOf(*blob, layer));
      } else if (const auto* p = dynamic_cast<const ParticleSystem*>(c)) {
        // Systems without particles are left out, and FrameSignature relies on that to tell
        // whether particles are showing.
        if (p->particleCount() > 0) particles.push_back({p, layer});
      } else if (const auto* spray = dynamic_cast<const WheelSpray*>(c)) {
        sprays.push_back(spray);
      } else if (dynamic_cast<const Sprite*>(c)) {
        // The three flat kinds share one counter: a parent's sprite gets 0, its child's label 1,
        // the next sibling's image 2. Classes derived from Sprite land here too.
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
