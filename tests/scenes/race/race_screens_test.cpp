// The race's pop-up screens as a player sees them, read from the pixels of real frames drawn
// offscreen: each screen's title and buttons show in their colours inside its panel, over the
// world and over the race's own display; the advertisement-coming overlay covers the HUD.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/scene_names.h"
#include "core/statics.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/methods.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/screen.h"
#include "platform/store/player_prefs.h"
#include "race/play.h"
#include "scenes/scene_registry.h"

namespace {

using engine::GameObject;

constexpr int kWidth = 640, kHeight = 360;
constexpr float kPixelsPerUnit = kHeight / 7.2f;  // the HUD shows 7.2 units from bottom to top at 16:9

struct Box {
  int left, top, right, bottom;  // pixels from the top-left corner, right and bottom excluded
};

// A box of the HUD's units around the centre of the screen: x from x0 to x1, y from y0 up to y1.
Box HudBox(float x0, float x1, float y0, float y1) {
  const auto px = [](float x) { return static_cast<int>(kWidth / 2 + x * kPixelsPerUnit); };
  const auto py = [](float y) { return static_cast<int>(kHeight / 2 - y * kPixelsPerUnit); };
  return {px(x0), py(y1), px(x1), py(y0)};
}

struct Counts {
  int gold = 0;   // the titles' and the race display's gold
  int blue = 0;   // the screens' buttons
  int white = 0;  // captions and plain text
};

Counts Count(const engine::PixelBuffer& frame, Box box) {
  Counts counts;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
      const int r = frame.rgba[at], g = frame.rgba[at + 1], b = frame.rgba[at + 2];
      if (r > 200 && g > 150 && g < 235 && b < 110) ++counts.gold;
      if (b > 170 && r < 90 && g > 80 && g < 150) ++counts.blue;
      if (r > 200 && g > 200 && b > 200) ++counts.white;
    }
  }
  return counts;
}

class RaceScreens : public testing::Test {
 protected:
  void SetUp() override {
    engine::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    settings.videoDriver = "offscreen";
    std::string error;
    renderer_ = engine::GlRenderer::Create(settings, error);
    if (!renderer_) GTEST_SKIP() << "no OpenGL context on this machine: " << error;
    engine::Screen::SetSize(kWidth, kHeight);
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryStore>());
    statics::ResetAll();
    scenes::RegisterAll(engine_);
    // The boot scene leaves its overlay canvas behind, as in the game, and goes on to the menu.
    engine_.LoadSceneNow(scene_names::kBoot);
    engine_.RunFor(6.5);
    GameSettings::levelIndex = 3;
    engine_.LoadSceneNow(scene_names::kNormalDesert);
    engine_.RunFor(7.5);  // released, controls and display shown
  }
  void TearDown() override {
    renderer_.reset();
    engine::Screen::SetSize(1280, 720);
  }

  engine::PixelBuffer Frame() {
    engine_.RunFrame();
    renderer_->Render();
    return renderer_->ReadPixels();
  }
  static GameObject& HudChild(const std::string& name) {
    engine::Transform* found = play::HudCamera()->transform().Find(name);
    if (!found) throw std::runtime_error("no pop-up " + name);
    return found->gameObject();
  }

  engine::Engine engine_;
  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(RaceScreens, EveryPopUpShowsItsTitleAndButtonsInsideItsPanel) {
  struct Case {
    const char* screen;
    bool buttons;
  };
  const Case cases[] = {{"game_over_screen_1", true}, {"level_complete_screen", true}, {"game_complete_screen", true},
                        {"RateUsScreen", true},       {"Loading", false}};
  const Box title = HudBox(-4.2f, 4.2f, 1.6f, 2.5f);
  const Box buttons = HudBox(-4.2f, 4.2f, -2.3f, -1.3f);
  for (const Case& c : cases) {
    GameObject& screen = HudChild(c.screen);
    screen.SetActive(true);
    screen.transform().SetLocalPosition({0, 0, screen.transform().localPosition().z});
    const engine::PixelBuffer frame = Frame();
    EXPECT_GT(Count(frame, title).gold, 60) << c.screen << ": its title is hidden";
    if (c.buttons) {
      EXPECT_GT(Count(frame, buttons).blue, 800) << c.screen << ": its buttons are hidden";
      EXPECT_GT(Count(frame, buttons).white, 15) << c.screen << ": its captions are hidden";
    }
    // The race's display (the gold lap number in the top-left corner) lies under the screen's veil.
    EXPECT_EQ(Count(frame, {0, 0, 110, 60}).gold, 0) << c.screen;
    screen.SetActive(false);
  }
}

TEST_F(RaceScreens, ThePauseScreenShowsItsButtonsOnceTheyHaveSlidIn) {
  engine::SendMessage(*play::HudCamera(), "pause_game");
  engine_.RunFor(1.5);
  ASSERT_TRUE(GameManager::Instance().pause);
  const engine::PixelBuffer frame = Frame();
  EXPECT_GT(Count(frame, HudBox(-4.2f, 4.2f, 1.6f, 2.5f)).gold, 60) << "PAUSED is hidden";
  const Counts row = Count(frame, HudBox(-4.2f, 4.2f, 0.15f, 1.05f));
  EXPECT_GT(row.blue, 800) << "RESUME and RESTART are hidden";
  EXPECT_GT(row.white, 15);
  const Counts menu = Count(frame, HudBox(-1.2f, 1.2f, -1.0f, -0.3f));
  EXPECT_GT(menu.blue, 400) << "MENU is hidden";
}

TEST_F(RaceScreens, TheAdvertisementComingOverlayCoversTheRaceDisplay) {
  GameObject* adScreen = nullptr;
  for (GameObject* object : engine_.Objects()) {
    if (object->name() == "AdScreen") adScreen = object;
  }
  ASSERT_NE(adScreen, nullptr);
  const engine::PixelBuffer before = Frame();
  ASSERT_GT(Count(before, {0, 0, 110, 60}).gold, 0) << "the lap number shows while racing";
  adScreen->SetActive(true);
  const engine::PixelBuffer frame = Frame();
  EXPECT_GT(Count(frame, HudBox(-3, 3, -0.4f, 0.4f)).white, 60) << "its text is hidden";
  EXPECT_EQ(Count(frame, {0, 0, 110, 60}).gold, 0) << "the race display draws over it";
}

}  // namespace
