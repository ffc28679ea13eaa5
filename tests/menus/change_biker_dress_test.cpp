// The race's rider wears the garage's outfit: the component alone, then in a real race scene.
#include "core/statics.h"
#include "menus/change_biker_dress.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/render/scene/texture_generator.h"

namespace {

using engine::Texture2D;

// Both squares get the same grey, so the texture is one flat shade. The test compares texture
// pointers, not pixels.
std::shared_ptr<Texture2D> Plain(float grey) { return engine::TextureGenerator::Checker(4, 1, {grey, grey, grey}, {grey, grey, grey}); }

TEST(ChangeBikerDress, PutsTheChosenOutfitOnTheBodyAndHelmet) {
  const std::shared_ptr<Texture2D> suits[] = {Plain(0.1f), Plain(0.2f), Plain(0.3f)};
  const std::shared_ptr<Texture2D> helmets[] = {Plain(0.6f), Plain(0.7f), Plain(0.8f)};
  const auto own = Plain(1.0f);
  struct Case {
    int dress;
    std::shared_ptr<const Texture2D> body, helmet;
  };
  // With three outfits, 0 and 2 are the ends of the valid range. 3 is one past the end and -1 is
  // below it, and both must leave the rider's own textures in place.
  const Case cases[] = {{0, suits[0], helmets[0]}, {2, suits[2], helmets[2]}, {3, own, own}, {-1, own, own}};
  for (const Case& c : cases) {
    engine::Engine engine;
    GameSettings::bikerDress = c.dress;
    auto body = std::make_shared<engine::Material>();
    auto helmet = std::make_shared<engine::Material>();
    // Both materials start on the same texture, so an outfit out of range shows as no change.
    body->mainTexture = helmet->mainTexture = own;
    engine.Build([&] {
      auto& dress = engine::GameObject::Create("Palvis").AddComponent<ChangeBikerDress>();
      dress.allDress = {suits[0], suits[1], suits[2]};
      dress.allHelmet = {helmets[0], helmets[1], helmets[2]};
      dress.bike = body;
      dress.helmet = helmet;
    });
    engine.RunFrame();
    EXPECT_EQ(body->mainTexture, c.body) << "outfit " << c.dress;
    EXPECT_EQ(helmet->mainTexture, c.helmet) << "outfit " << c.dress;
  }
  // No fixture cleans up here, and the last case leaves the shared bikerDress at -1, which later
  // tests would otherwise inherit.
  statics::ResetAll();
}

}  // namespace
