/*
 * Turns an environment into the look of its race: LookFor fills a RaceLook with new materials and
 * with the sky, sun, fog and spray values, and BuildSkyAndSun later copies the sky, sun and fog
 * part into scene objects. Materials come from Make, which returns a new one per call, while
 * generated pictures go through the cache in Texture and are shared by name. PropMaterial follows
 * the same path on request, one kind of prop at a time.
 */
#include "scenes/race/race_look.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/render/scene/light.h"
#include "platform/render/scene/render_settings.h"
#include "platform/render/scene/texture_generator.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Color32;
using engine::Material;
using engine::Texture2D;
using engine::TextureGenerator;

// Generated once per process: the same pictures serve every scene.
std::shared_ptr<const Texture2D> Texture(const std::string& name, const std::function<std::shared_ptr<Texture2D>()>& make) {
  // The name alone is the key: a second call with a known name gets the first picture and its make
  // never runs. Pictures that differ therefore need different names.
  static std::map<std::string, std::shared_ptr<const Texture2D>> made;
  // A new name gets an empty slot here. If make throws, the slot stays empty and the next call
  // with that name tries again.
  auto& slot = made[name];
  if (!slot) {
    std::shared_ptr<Texture2D> texture = make();
    texture->name = name;
    // The name has to be set before this point, since the slot holds the texture as const.
    slot = std::move(texture);
  }
  return slot;
}

// Asphalt with white edge lines and a dashed centre line: u runs across the road, v along it
// (one repeat per road width).
std::shared_ptr<Texture2D> RoadSurface(Color tint) {
  constexpr int kSize = 256;
  // The tint is captured by value, so the painting does not depend on a parameter that is gone
  // once RoadSurface returns.
  return Texture2D::Deferred(kSize, kSize, [tint] {
    Texture2D texture = *TextureGenerator::Asphalt(kSize, 5);
    const Color32 paint = Color32::From(Color(0.92f, 0.92f, 0.88f));
    for (int y = 0; y < texture.height(); ++y) {
      for (int x = 0; x < texture.width(); ++x) {
        // Sampled at pixel centres. At 256 pixels the edge lines cover columns 9 to 14 and 241 to
        // 246, mirror images of each other, and the dash covers columns 125 to 130.
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(texture.width());
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(texture.height());
        const bool edge = (u > 0.035f && u < 0.06f) || (u > 0.94f && u < 0.965f);
        // The dash fills the lower half of v. With one repeat per road width, dash and gap are
        // each half a road width long.
        const bool dash = u > 0.49f && u < 0.51f && v < 0.5f;
        Color32 c = edge || dash ? paint : texture.GetPixel(x, y);
        // The tint scales the paint as well as the asphalt. Each factor must lie in 0 to 1 for the
        // result to fit a byte; fractions are cut off, so 255 at 0.92 gives 234. Alpha is left
        // alone.
        c.r = static_cast<std::uint8_t>(c.r * tint.r), c.g = static_cast<std::uint8_t>(c.g * tint.g);
        c.b = static_cast<std::uint8_t>(c.b * tint.b);
        texture.SetPixel(x, y, c);
      }
    }
    return texture.pixels();
  });
}

std::shared_ptr<const Texture2D> SandTexture() { return Texture("sand", [] { return TextureGenerator::Sand(256, 3); }); }
std::shared_ptr<const Texture2D> SnowTexture() { return Texture("snow", [] { return TextureGenerator::Snow(256, 4); }); }

// Without a texture the material is the plain colour. A caller may change the result freely, but
// not the texture, which other materials can share.
std::shared_ptr<Material> Make(const std::string& name, Color color, std::shared_ptr<const Texture2D> texture = nullptr) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = color;
  m->mainTexture = std::move(texture);
  return m;
}

std::shared_ptr<Material> Ground(Enviornments environment) {
  switch (environment) {
    case Enviornments::Desert: return Make("sand", Color::white(), SandTexture());
    case Enviornments::Snow: return Make("snowfield", Color::white(), SnowTexture());
    case Enviornments::City:
      return Make("lots", Color::white(), Texture("lots", [] {
                    return TextureGenerator::Noise(256, 8, 6, Color(0.36f, 0.42f, 0.30f), Color(0.50f, 0.50f, 0.44f));
                  }));
  }
  // Reached only by a value outside the enumeration, as each case above returns.
  throw std::out_of_range("no such environment");
}

std::shared_ptr<Material> Road(bool snowy) {
  // The two surfaces need separate cache names; under one name, whichever was asked for first
  // would serve both.
  return Make("road", Color::white(), Texture(snowy ? "road-snow" : "road", [snowy] {
                return RoadSurface(snowy ? Color(0.92f, 0.94f, 1.0f) : Color::white());
              }));
}

std::shared_ptr<Material> Barrier() {
  return Make("barrier", Color::white(), Texture("barrier", [] {
                return TextureGenerator::Stripes(64, 2, Color(0.85f, 0.12f, 0.10f), Color(0.95f, 0.95f, 0.95f));
              }));
}

}  // namespace

// Reads nothing from the look itself, so the result depends on kind alone. Kinds that are white
// without a texture let a mesh's vertex colours show unchanged.
std::shared_ptr<Material> RaceLook::PropMaterial(PropKind kind) const {
  switch (kind) {
    case PropKind::Rock:
      return Make("rock", Color::white(), Texture("rock", [] {
                    return TextureGenerator::Noise(128, 6, 8, Color(0.55f, 0.42f, 0.30f), Color(0.80f, 0.66f, 0.50f));
                  }));
    case PropKind::Cactus: return Make("cactus", Color::white());
    case PropKind::PineNeedles: return Make("needles", Color::white());
    case PropKind::Trunk: return Make("bark", Color::white());
    case PropKind::SnowBank:
      return Make("snowbank", Color::white(), SnowTexture());
    case PropKind::Building:
      return Make("facade", Color::white(), Texture("facade", [] {
                    return TextureGenerator::BrickWall(256, 9, Color(0.62f, 0.36f, 0.28f), Color(0.78f, 0.75f, 0.70f), 3, 3);
                  }));
    case PropKind::Tower:
      return Make("tower", Color::white(), Texture("tower", [] {
                    return TextureGenerator::BrickWall(256, 13, Color(0.70f, 0.71f, 0.72f), Color(0.60f, 0.61f, 0.63f), 4, 4);
                  }));
    case PropKind::Dune:
      return Make("dune", Color::white(), SandTexture());
    case PropKind::Leaves: return Make("leaves", Color::white());
    case PropKind::Roof: return Make("roof", Color::white());
    case PropKind::LampPost: return Make("lamppost", Color::white());
    case PropKind::LampHead: {
      auto m = Make("lamp", Color(1.0f, 0.95f, 0.8f));
      // The emission gives the lamp head a glow of its own on top of the light that falls on it.
      m->emission = Color(0.8f, 0.75f, 0.55f);
      return m;
    }
  }
  throw std::out_of_range("no such prop");
}

RaceLook LookFor(Enviornments environment) {
  RaceLook look;
  look.environment = environment;
  // Ground throws for an unknown environment, so the switches below need no default and the road
  // is set by the time its draw order is written.
  look.ground = Ground(environment);
  switch (environment) {
    case Enviornments::Desert: look.road = Road(false), look.walls = Barrier(); break;
    case Enviornments::Snow: look.road = Road(true), look.walls = Barrier(); break;
    case Enviornments::City: look.road = Road(false), look.walls = Make("kerb", Color(0.72f, 0.72f, 0.70f)); break;
  }
  // After what stands on them, so that their hidden parts are never shaded.
  look.road->drawOrder = 1;
  // The ground comes after the road too, since the road covers part of it. Both writes stay within
  // this look because its materials are new.
  look.ground->drawOrder = 2;
  look.gatePost = Make("gate post", Color(0.2f, 0.2f, 0.22f));
  look.gateBanner = Make("gate banner", Color(0.95f, 0.55f, 0.05f));
  look.finishBanner = Make("finish banner", Color(0.1f, 0.35f, 0.85f));
  look.checker = Make("checker", Color::white(), Texture("checker", [] {
                        return TextureGenerator::Checker(64, 8, Color(0.05f, 0.05f, 0.05f), Color::white());
                      }));
  look.obstacle = Make("barrel", Color(0.85f, 0.30f, 0.05f), Texture("barrel", [] {
                         return TextureGenerator::Stripes(64, 3, Color(0.9f, 0.9f, 0.9f), Color(0.85f, 0.3f, 0.05f), 0.25f, true);
                       }));
  look.bikeDark = Make("bike dark", Color(0.08f, 0.08f, 0.09f));
  look.bikeChrome = Make("bike chrome", Color(0.75f, 0.76f, 0.80f));
  look.riderSkin = Make("visor", Color(0.1f, 0.1f, 0.12f));

  switch (environment) {
    case Enviornments::Desert:
      look.skyTop = {0.25f, 0.48f, 0.85f}, look.skyHorizon = {0.95f, 0.84f, 0.66f};
      look.ambient = {0.42f, 0.38f, 0.32f}, look.fogColor = {0.93f, 0.83f, 0.68f};
      // Linear fog: nothing up to the start, full at the end, so an object 1300 metres away is
      // half faded. The fog colour is kept close to the horizon's, which lets distant things melt
      // into the sky.
      look.fogStart = 400, look.fogEnd = 2200;
      look.sunColor = {1.0f, 0.94f, 0.82f}, look.sunIntensity = 1.15f, look.sunAngles = {48, -35, 0};
      look.cloudCover = 0.22f, look.cloudColor = {1.0f, 0.97f, 0.92f};
      look.spray = {0.86f, 0.74f, 0.56f, 0.75f}, look.sprayRate = 30;
      break;
    case Enviornments::Snow:
      look.skyTop = {0.50f, 0.62f, 0.80f}, look.skyHorizon = {0.88f, 0.91f, 0.95f};
      look.ambient = {0.45f, 0.48f, 0.55f}, look.fogColor = {0.86f, 0.89f, 0.94f};
      // The shortest view of the three environments: half faded at 510 metres.
      look.fogStart = 120, look.fogEnd = 900;
      look.sunColor = {0.92f, 0.95f, 1.0f}, look.sunIntensity = 0.85f, look.sunAngles = {30, 120, 0};
      look.cloudCover = 0.55f, look.cloudColor = {0.9f, 0.92f, 0.96f};
      look.spray = {0.96f, 0.97f, 1.0f, 0.7f}, look.sprayRate = 32;
      break;
    case Enviornments::City:
      look.skyTop = {0.20f, 0.36f, 0.68f}, look.skyHorizon = {0.72f, 0.76f, 0.82f};
      look.ambient = {0.36f, 0.37f, 0.42f}, look.fogColor = {0.66f, 0.70f, 0.76f};
      look.fogStart = 250, look.fogEnd = 1400;
      look.sunColor = {1.0f, 0.97f, 0.9f}, look.sunIntensity = 1.0f, look.sunAngles = {55, 60, 0};
      look.cloudCover = 0.4f, look.cloudColor = {0.96f, 0.96f, 0.98f};
      // Fainter and sparser than sand or snow: 0.35 opacity and 14 puffs per second, under half
      // the desert's rate.
      look.spray = {0.75f, 0.75f, 0.77f, 0.35f}, look.sprayRate = 14;
      break;
  }
  return look;
}

// Values are copied into the components, so changing the look afterwards does not alter the scene.
// Each call creates another pair of objects.
void BuildSkyAndSun(const RaceLook& look) {
  auto& sun = engine::GameObject::Create("Directional Light");
  sun.transform().SetEulerAngles(look.sunAngles);
  auto& light = sun.AddComponent<engine::Light>();
  light.color = look.sunColor;
  light.intensity = look.sunIntensity;

  // Skies in race_props.cpp finds this object by its name and adds no changing skies without it,
  // so this has to run before AddRaceProps.
  auto& sky = engine::GameObject::Create("Sky");
  auto& settings = sky.AddComponent<engine::RenderSettings>();
  settings.skyTop = look.skyTop;
  settings.skyHorizon = look.skyHorizon;
  settings.cloudCover = look.cloudCover;
  settings.cloudColor = look.cloudColor;
  settings.ambientLight = look.ambient;
  // A look left at its defaults has fogEnd 0 and gets no fog; the ones from LookFor all have some.
  settings.fog = look.fogEnd > 0;
  settings.fogMode = engine::FogMode::Linear;
  settings.fogColor = look.fogColor;
  settings.fogStartDistance = look.fogStart;
  settings.fogEndDistance = look.fogEnd;
}

}  // namespace scenes
