/*
 * Looks up a body and a tyre texture by the same garage index and puts each on its materials as
 * the main texture. The two look-ups are independent, so a bike lacking one still gets the other.
 */
#include "race/set_bike.h"

#include <string>

#include "core/game_settings.h"
#include "platform/engine/log.h"

using namespace engine;

namespace {

// Entry index of textures, or null with one log line when the garage bike has none.
std::shared_ptr<const Texture2D> TextureFor(const std::vector<std::shared_ptr<const Texture2D>>& textures, int index,
                                      const char* what) {
  // With three textures, index 3 fails the range test; an empty slot within range counts as
  // missing too.
  if (index >= 0 && static_cast<std::size_t>(index) < textures.size() && textures[static_cast<std::size_t>(index)]) {
    return textures[static_cast<std::size_t>(index)];
  }
  Log(std::string("SetBike: no ") + what + " texture for bike " + std::to_string(index));
  return nullptr;
}

}  // namespace

void SetBike::Start() {
  const int bike = GameSettings::BikeSelected;
  if (std::shared_ptr<const Texture2D> body = TextureFor(bodyMaterials, bike, "body")) {
    for (const std::shared_ptr<Material>& material : bodyMaterial) {
      if (material) material->mainTexture = body;
    }
  }
  if (std::shared_ptr<const Texture2D> tyre = TextureFor(tyreMaterials, bike, "tyre")) {
    if (!tyreMaterial.empty() && tyreMaterial.front()) tyreMaterial.front()->mainTexture = tyre;
  }
}
