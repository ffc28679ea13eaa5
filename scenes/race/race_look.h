#pragma once
// How a race scene looks in its environment: the materials of the ground, road, walls, props
// and race furniture, and the sky, sun and fog. Materials are made fresh for each scene (a scene
// may change them); their textures are generated once and shared.
#include <memory>

#include "core/enviornments.h"
#include "platform/engine/math.h"
#include "platform/render/scene/material.h"
#include "scenes/race/track_props.h"

namespace scenes {

struct RaceLook {
  Enviornments environment = Enviornments::Desert;
  std::shared_ptr<engine::Material> ground, road, walls;
  std::shared_ptr<engine::Material> gatePost, gateBanner, finishBanner, checker, obstacle;
  std::shared_ptr<engine::Material> bikeDark, bikeChrome, riderSkin;
  // Sky gradient and clouds, ambient light, fog and sun.
  engine::Color skyTop, skyHorizon, ambient, fogColor, sunColor;
  float cloudCover = 0;  // share of the sky under cloud
  engine::Color cloudColor = engine::Color::white();
  float fogStart = 0, fogEnd = 0;  // metres; fogEnd 0: no fog
  float sunIntensity = 1;
  engine::Vector3 sunAngles;  // Euler degrees of the sun's direction
  // What fast wheels throw up: sand, snow powder, a faint road mist. Alpha: a new puff's opacity.
  engine::Color spray;
  float sprayRate = 0;  // puffs per second at full speed

  // The material of a kind of prop; a new one for each call.
  std::shared_ptr<engine::Material> PropMaterial(PropKind kind) const;
};

// The look of an environment. Throws std::out_of_range for a value outside the enumeration.
RaceLook LookFor(Enviornments environment);

// The scene's sun ("Directional Light", with a Light) and sky ("Sky", with the RenderSettings),
// living until the scene unloads.
void BuildSkyAndSun(const RaceLook& look);

}  // namespace scenes
