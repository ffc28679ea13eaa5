/*
 * Writes the values that shape a frame into one run of bytes, so that frames can be compared by
 * comparing bytes. Of() starts empty and appends the picture size, cameras, look, lights, meshes,
 * shadows and flats in a fixed order, all through the Add overloads. Meshes and textures go in as
 * id and revision rather than by content. Particles are not written; their presence sets moving_
 * instead. It reads the pointers in a FrameScene, so it must run in the frame that scene was
 * collected in.
 */
#include "platform/render/gl/frame_signature.h"

#include "platform/engine/game_object.h"
#include "platform/render/scene/sprite_collection.h"
#include "platform/ui/clipped_sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace engine {

// Values count by their bits, not by ==, so 0.0 and -0.0 differ here.
void FrameSignature::Add(const void* data, std::size_t size) { bytes_.append(static_cast<const char*>(data), size); }

void FrameSignature::Add(Color c) {
  const float values[4] = {c.r, c.g, c.b, c.a};
  Add(values, sizeof values);
}

void FrameSignature::Add(std::string_view text) {
  // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a", "bc"
  // would otherwise give the same bytes.
  Add(static_cast<std::uint64_t>(text.size()));
  Add(text.data(), text.size());
}

void FrameSignature::AddTexture(const Texture2D* texture) {
  // A missing texture writes zeros for both values, so the layout stays the same.
  Add(texture ? texture->assetId() : 0);
  Add(texture ? texture->revision() : 0);
}

void FrameSignature::AddPicture(const std::string& name, const SpriteCollection* sprites) {
  // The name alone is not enough, because the collection may give another texture or other uvs for
  // it; what it resolves to is written as well. An empty name, no collection and an unknown name
  // all end in a single zero.
  Add(name);
  const SpriteFrame* frame = sprites && !name.empty() ? sprites->Find(name) : nullptr;
  if (!frame) return Add(std::uint64_t{0});
  AddTexture(frame->texture.get());
  const float uvs[4] = {frame->uvMin.x, frame->uvMin.y, frame->uvMax.x, frame->uvMax.y};
  Add(uvs, sizeof uvs);
}

void FrameSignature::Of(const FrameScene& scene, const SpriteCollection* sprites, int width, int height) {
  bytes_.clear();
  // Collect lists only systems that have particles, so an idle system does not set this.
  moving_ = !scene.particles.empty();
  Add(static_cast<std::uint64_t>(width));
  Add(static_cast<std::uint64_t>(height));
  for (const auto* cameras : {&scene.cameras, &scene.uiCameras}) {
    // The counts mark where each list ends: moving a camera from the world list to the UI list
    // turns 2, 0 into 1, 1 and so changes the bytes.
    Add(static_cast<std::uint64_t>(cameras->size()));
    for (const Camera* c : *cameras) {
      Add(c->transform().localToWorldMatrix());
      const float values[9] = {c->orthographic ? 1.0f : 0.0f, c->orthographicSize, c->fieldOfView, c->nearClipPlane,
                               c->farClipPlane, c->rect.x, c->rect.y, c->rect.width, c->rect.height};
      Add(values, sizeof values);
      Add(static_cast<std::uint64_t>(c->clearFlags));
      Add(c->backgroundColor);
      Add(static_cast<std::uint64_t>(c->cullingMask));
    }
  }
  const RenderSettings defaults;
  // Writing the defaults when there are no settings makes such a scene equal to one whose settings
  // hold the default values.
  const RenderSettings& look = scene.settings ? *scene.settings : defaults;
  Add(look.skyTop), Add(look.skyHorizon), Add(look.cloudCover), Add(look.cloudColor), Add(look.ambientLight), Add(look.fogColor);
  Add(static_cast<std::uint64_t>(look.fog)), Add(static_cast<std::uint64_t>(look.fogMode));
  Add(look.fogDensity), Add(look.fogStartDistance), Add(look.fogEndDistance);
  for (const Light* light : scene.lights) {
    Add(light->transform().localToWorldMatrix());
    Add(light->color), Add(light->intensity);
  }
  for (const MeshDraw& d : scene.meshes) {
    // The first star reaches the filter's shared pointer, the second the mesh; Collect skips
    // filters without one.
    const Mesh& mesh = **d.mesh;
    Add(mesh.assetId()), Add(mesh.revision());
    Add(d.model);
    Add(static_cast<std::uint64_t>(d.layer));
    for (const auto& material : d.renderer->materials) {
      if (!material) {
        // An empty slot leaves a zero, so that a material moving from one slot to another shows.
        Add(std::uint64_t{0});
        continue;
      }
      const Material& m = *material;
      Add(m.color), Add(m.emission);
      AddTexture(m.mainTexture.get());
      const float uv[4] = {m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y};
      Add(uv, sizeof uv);
      // One bit for each flag: unlit and doubleSided without transparent give 1 + 4 = 5.
      Add(static_cast<std::uint64_t>(m.unlit | m.transparent << 1 | m.doubleSided << 2));
      Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(m.drawOrder)));  // decides ties in depth
    }
  }
  for (const ShadowDraw& s : scene.shadows) {
    // Collect has already worked the blob's drop, size and transform into these vectors, so they
    // need no entry of their own.
    const float values[11] = {s.center.x, s.center.y, s.center.z, s.across.x, s.across.y, s.across.z,
                              s.along.x,  s.along.y,  s.along.z,  s.opacity,  s.height};
    Add(values, sizeof values);
    Add(static_cast<std::uint64_t>(s.layer));
  }
  // The order field is not written: Collect numbers flats as it appends them, so it equals the
  // place in this list.
  for (const FlatDraw& f : scene.flats) {
    Add(static_cast<std::uint64_t>(f.kind));
    Add(f.model);
    Add(static_cast<std::uint64_t>(f.layer));
    // The casts below are unchecked and rest on Collect having set kind from the component's
    // dynamic type. A new FlatKind needs a case here, or its changes would go unnoticed.
    switch (f.kind) {
      case FlatKind::Sprite: {
        const auto& s = static_cast<const Sprite&>(*f.component);
        AddPicture(s.spriteName, sprites);
        Add(s.color), Add(s.size.x), Add(s.size.y);
        Add(static_cast<std::uint64_t>(s.flipX | s.flipY << 1));
        // Collect files clipped sprites as plain ones, so the clip rect has to be found by a cast.
        if (const auto* clipped = dynamic_cast<const ClippedSprite*>(&s)) {
          const Rect& r = clipped->clipRect;
          Add(r.x), Add(r.y), Add(r.width), Add(r.height);
        }
        break;
      }
      case FlatKind::Text: {
        const auto& label = static_cast<const TextLabel&>(*f.component);
        Add(label.text);
        Add(label.color), Add(label.characterSize), Add(label.maxWidth);
        Add(static_cast<std::uint64_t>(label.anchor));
        break;
      }
      case FlatKind::Image: {
        const auto& image = static_cast<const Image&>(*f.component);
        AddPicture(image.spriteName, sprites);
        Add(image.color), Add(image.fillAmount);
        // An image has a center and size of its own besides the model matrix, so moving it within
        // its object shows only here.
        Add(image.center.x), Add(image.center.y), Add(image.size.x), Add(image.size.y);
        break;
      }
    }
  }
}

}  // namespace engine
