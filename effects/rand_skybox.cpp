/*
 * Draws one of five skies when the scene starts and copies it field by field into the render
 * settings in use, adding settings to this object if no enabled ones exist.
 */
#include "effects/rand_skybox.h"

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/render/scene/render_settings.h"

using namespace engine;

namespace {

// The settings the renderer draws with: the first enabled on an active object.
RenderSettings* SceneLook() {
  for (RenderSettings* look : Engine::Current().FindObjectsOfType<RenderSettings>()) {
    if (look->enabled()) return look;
  }
  return nullptr;
}

}  // namespace

void RandSkybox::Start() {
  // The upper bound is exclusive, so r stays within 0 to 4 and is a valid index below.
  r = Random::Range(0, static_cast<int>(skyBoxes.size()));
  RenderSettings* look = SceneLook();
  if (!look) look = &gameObject().AddComponent<RenderSettings>();
  const SkyMaterial& sky = skyBoxes[static_cast<std::size_t>(r)];
  look->skyTop = sky.top;
  look->skyHorizon = sky.horizon;
  look->cloudCover = sky.cloudCover;
  look->cloudColor = sky.cloudColor;
  if ((r == 1 || r == 3) && rain) rain->SetActive(true);
}
