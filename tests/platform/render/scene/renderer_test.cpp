/*
 * Checks the link between a renderer and the engine it is installed in, then the sprite collection
 * that the engine hands out as a service. Installing makes the engine call the renderer's phases
 * every frame, and the tests destroy the two in either order to show that the link ends cleanly
 * from both sides.
 */
#include "platform/render/scene/renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/scene/null_renderer.h"
#include "platform/render/scene/sprite_collection.h"
#include "platform/render/scene/texture2d.h"

namespace engine {
namespace {

// Counts the phases it runs in.
class CountingRenderer final : public Renderer {
 public:
  // Any phase other than Draw counts as a poll, so three polls in three frames mean exactly one
  // non-Draw phase per frame.
  void RunPhase(FramePhase phase, float) override { ++(phase == FramePhase::Draw ? draws : polls); }
  bool RequestScreenshot(std::string) override { return false; }
  int draws = 0, polls = 0;
};

TEST(Renderer, RunsBeforeAndDrawsEachFrameAndLeavesWhenDestroyed) {
  Engine engine;
  {
    CountingRenderer renderer;
    renderer.Install(engine);
    // If the second call registered the renderer again, both counts below would be 6 instead of 3.
    renderer.Install(engine);  // once only
    engine.RunFrames(3);
    EXPECT_EQ(renderer.draws, 3);
    EXPECT_EQ(renderer.polls, 3);
  }
  engine.RunFrames(2);  // the engine no longer calls the destroyed renderer

  NullRenderer null;
  null.Install(engine);
  engine.RunFrame();
  EXPECT_FALSE(null.RequestScreenshot("x.png"));
}

TEST(Renderer, OutlivingItsEngineIsSafe) {
  // Held by pointer so that it can be destroyed after the engine's block has ended. Its destructor
  // then has to cope with an engine that no longer exists.
  auto renderer = std::make_unique<NullRenderer>();
  {
    Engine engine;
    renderer->Install(engine);
    engine.RunFrame();
  }
  renderer.reset();
}

TEST(SpriteCollection, AddsReplacesRemovesAndClamps) {
  Engine engine;
  SpriteCollection& sprites = engine.Service<SpriteCollection>();
  auto a = std::make_shared<Texture2D>(4, 4), b = std::make_shared<Texture2D>(2, 2);
  // Corners are clamped to 0..1 per component: -1 becomes 0 and 2 becomes 1, while 0.25 and 0.5
  // pass unchanged.
  sprites.Add("icon", a, {-1, 0.25f}, {0.5f, 2});
  ASSERT_NE(sprites.Find("icon"), nullptr);
  EXPECT_EQ(sprites.Find("icon")->uvMin, (Vector2{0, 0.25f}));
  EXPECT_EQ(sprites.Find("icon")->uvMax, (Vector2{0.5f, 1}));
  sprites.Add("icon", b);
  EXPECT_EQ(sprites.Find("icon")->texture, b);
  // Adding a null texture under an existing name removes the entry, so the count drops to 0.
  sprites.Add("icon", nullptr);
  EXPECT_EQ(sprites.Find("icon"), nullptr);
  EXPECT_EQ(sprites.count(), 0);
}

}  // namespace
}  // namespace engine
