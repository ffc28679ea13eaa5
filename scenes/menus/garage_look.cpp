/*
 * Paints textures for the bikes and rider outfits from two small colour tables, and prepares a
 * rider figure to wear the outfits. Each of the four list getters paints on its first call and
 * returns the same list from then on. Entry i comes from row i of its table, so moving a row
 * changes what an index means. DressRider joins the outfit lists to the figure's materials, found
 * by name, and leaves the choice of outfit to others.
 */
#include "scenes/menus/garage_look.h"

#include <algorithm>
#include <string>

#include "menus/change_biker_dress.h"
#include "platform/engine/math.h"
#include "platform/render/scene/mesh_renderer.h"
#include "platform/render/scene/texture_generator.h"

namespace scenes::garage_look {
namespace {

using engine::Color;
using engine::TextureGenerator;
using Textures = std::vector<std::shared_ptr<const engine::Texture2D>>;

// A bike's paint, and its tyres.
struct Livery {
  Color body, tyre;
};
constexpr std::array<Livery, kItems> kLiveries = {{
    {{0.80f, 0.05f, 0.08f}, {0.10f, 0.10f, 0.10f}},
    {{0.12f, 0.12f, 0.14f}, {0.12f, 0.12f, 0.14f}},
    {{0.95f, 0.55f, 0.05f}, {0.10f, 0.10f, 0.10f}},
    {{0.15f, 0.30f, 0.60f}, {0.14f, 0.12f, 0.10f}},
    {{0.10f, 0.55f, 0.20f}, {0.08f, 0.08f, 0.08f}},
}};

// A suit and its helmet: two colours and a pattern.
struct Outfit {
  Color main, accent;
  enum class Pattern { Stripes, Checks, Camo } pattern;
};
constexpr std::array<Outfit, kItems> kOutfits = {{
    {{0.12f, 0.14f, 0.22f}, {0.55f, 0.6f, 0.7f}, Outfit::Pattern::Stripes},   // midnight: the rider's own
    {{0.85f, 0.15f, 0.12f}, {0.98f, 0.98f, 0.98f}, Outfit::Pattern::Stripes}, // blaze
    {{0.20f, 0.42f, 0.16f}, {0.55f, 0.75f, 0.2f}, Outfit::Pattern::Camo},     // toxic
    {{0.98f, 0.78f, 0.1f}, {0.08f, 0.08f, 0.08f}, Outfit::Pattern::Checks},   // gold rush
    {{0.45f, 0.12f, 0.62f}, {0.1f, 0.85f, 0.95f}, Outfit::Pattern::Camo},     // phantom
}};

// Sets the name while the texture can still be changed, then hands the same pointer back; the
// lists hold it as const.
std::shared_ptr<engine::Texture2D> Named(std::shared_ptr<engine::Texture2D> texture, std::string name) {
  texture->name = std::move(name);
  return texture;
}

// Adds the same amount to each channel, capped at 1, and keeps alpha. The orange {0.95, 0.55,
// 0.05} lightened by 0.35 becomes {1, 0.9, 0.4}.
Color Lighter(Color c, float by) { return {std::min(c.r + by, 1.0f), std::min(c.g + by, 1.0f), std::min(c.b + by, 1.0f), c.a}; }

// Only the camo pattern uses the seed.
std::shared_ptr<engine::Texture2D> SuitTexture(const Outfit& o, std::uint32_t seed) {
  switch (o.pattern) {
    case Outfit::Pattern::Stripes: return TextureGenerator::Stripes(64, 3, o.main, o.accent, 0.78f, true);
    case Outfit::Pattern::Checks: return TextureGenerator::Checker(64, 4, o.main, o.accent);
    case Outfit::Pattern::Camo: return TextureGenerator::Noise(64, 3, seed, o.main, o.accent, 2);
  }
  // Reached only by a value outside the enum. Both check colours are the same, so the result is
  // plain.
  return TextureGenerator::Checker(8, 1, o.main, o.main);
}

}  // namespace

// The range is tested before the cast, because a negative n would turn into a huge index.
engine::Color BikePaint(int n) { return kLiveries[n >= 0 && n < kItems ? static_cast<std::size_t>(n) : 0].body; }

const Textures& BikeBodies() {
  // The lambda runs once, when the function is first called, even if two threads arrive together.
  // The other three getters work the same way.
  static const Textures textures = [] {
    Textures out;
    for (std::size_t i = 0; i < kLiveries.size(); ++i) {
      const Color paint = kLiveries[i].body;
      out.push_back(Named(TextureGenerator::Stripes(64, 4, paint, Lighter(paint, 0.35f), 0.85f, true),
                          "garage_bike" + std::to_string(i) + "_body"));
    }
    return out;
  }();
  return textures;
}

const Textures& BikeTyres() {
  static const Textures textures = [] {
    Textures out;
    for (std::size_t i = 0; i < kLiveries.size(); ++i) {
      const Color tyre = kLiveries[i].tyre;
      // A seed for each bike, 1 to 5, gives each tyre its own grain.
      out.push_back(Named(TextureGenerator::Noise(32, 4, static_cast<std::uint32_t>(i) + 1, tyre, Lighter(tyre, 0.08f)),
                          "garage_bike" + std::to_string(i) + "_tyre"));
    }
    return out;
  }();
  return textures;
}

const Textures& OutfitSuits() {
  static const Textures textures = [] {
    Textures out;
    for (std::size_t i = 0; i < kOutfits.size(); ++i) {
      // Seeds run from 11 to 15; the camo rows 2 and 4 use 13 and 15.
      out.push_back(Named(SuitTexture(kOutfits[i], static_cast<std::uint32_t>(i) + 11), "outfit" + std::to_string(i) + "_suit"));
    }
    return out;
  }();
  return textures;
}

const Textures& OutfitHelmets() {
  static const Textures textures = [] {
    Textures out;
    for (std::size_t i = 0; i < kOutfits.size(); ++i) {
      const Outfit& o = kOutfits[i];
      // Striped whatever the suit's pattern, on a base 0.1 lighter than the suit's main colour.
      out.push_back(Named(TextureGenerator::Stripes(64, 2, Lighter(o.main, 0.1f), o.accent, 0.7f, false),
                          "outfit" + std::to_string(i) + "_helmet"));
    }
    return out;
  }();
  return textures;
}

std::vector<std::shared_ptr<engine::Material>> MaterialsNamed(engine::GameObject& root, std::string_view name) {
  std::vector<std::shared_ptr<engine::Material>> found;
  for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    for (const auto& material : renderer->materials) {
      // Empty slots are skipped. Pointers are compared, so a material shared by several renderers
      // is listed once, while two separate materials with the same name are both kept.
      if (material && material->name == name && std::find(found.begin(), found.end(), material) == found.end()) {
        found.push_back(material);
      }
    }
  }
  return found;
}

ChangeBikerDress* DressRider(engine::GameObject& rider) {
  const auto suits = MaterialsNamed(rider, "suit");
  if (suits.empty()) return nullptr;
  const auto helmets = MaterialsNamed(rider, "helmet");
  auto& dress = rider.AddComponent<ChangeBikerDress>();
  dress.allDress = OutfitSuits();
  dress.allHelmet = OutfitHelmets();
  // The field is called bike but receives the suit material. Only the first match is used; other
  // materials named "suit" keep their look.
  dress.bike = suits.front();
  // This changes the material itself, so whatever else shares it turns white too.
  dress.bike->color = Color::white();
  // A figure without a helmet material is still dressed; the helmet field is then left as it was.
  if (!helmets.empty()) {
    dress.helmet = helmets.front();
    dress.helmet->color = Color::white();
  }
  return &dress;
}

}  // namespace scenes::garage_look
