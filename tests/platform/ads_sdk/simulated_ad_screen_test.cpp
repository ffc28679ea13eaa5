// The simulated network's screen: the full-screen card and its close button, driven as a player's
// pointer would; the banner and medium-rectangle placeholders on the pixels of a frame drawn offscreen.
#include "platform/ads_sdk/simulated_ad_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_mediation.h"
#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/text_label.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

class AdScreenTest : public testing::Test {
 protected:
  explicit AdScreenTest(int width = 1280, int height = 720) {
    Screen::SetSize(width, height);
    SimulatedAdSettings settings;
    EXPECT_EQ(ApplyAdSettings("init=0,latency=0,countdown=5,refresh=0,autoclose=0", settings), "");
    network = &SimulatedAdNetwork::Install(engine, std::move(settings));
    screen = &SimulatedAdScreen::Install(engine);
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
      for (AdNote note : {AdNote::RewardReceived, AdNote::Hidden}) {
        ads.Subscribe(format, note, [this](const AdNotice& n) { heard.push_back(std::string(NoteName(n.note))); });
      }
    }
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner, AdFormat::MRec}) {
      for (AdNote note : {AdNote::Clicked, AdNote::Expanded, AdNote::Collapsed}) {
        ads.Subscribe(format, note, [this](const AdNotice& n) {
          clicks.push_back(std::string(FormatName(n.format)) + "." + std::string(NoteName(n.note)));
        });
      }
    }
    ads.Initialize();
    engine.RunFrame();
  }
  ~AdScreenTest() override { Screen::SetSize(1280, 720); }

  void Show(AdFormat format) {
    network->Load(format, "unit");
    engine.RunFrame();
    network->Show(format, "unit");
    engine.RunFrame();
  }
  // The card's object at path, inactive ones too.
  GameObject& Part(const std::string& path) {
    Transform* found = screen->transform().Find(std::string(SimulatedAdScreen::kCardName) + "/" + path);
    if (!found) throw std::runtime_error("no " + path + " on the card");
    return found->gameObject();
  }
  bool CardShown() { return GameObject::Find(SimulatedAdScreen::kCardName) != nullptr; }
  // A finger down and up on a screen pixel.
  void Tap(Vector2 at) {
    EventSystem& events = engine.Service<EventSystem>();
    events.PointerDown(0, at);
    events.PointerUp(0, at);
    engine.RunFrame();
  }
  // ... on the place of an object of the screen, shown or not.
  void TapOn(const GameObject& object) {
    const Vector3 at = screen->GetComponent<Camera>()->WorldToScreenPoint(object.transform().position());
    Tap({at.x, at.y});
  }
  void TapCloseButton() { TapOn(Part(SimulatedAdScreen::kCloseButtonName)); }

  Engine engine;
  AdMediation& ads = engine.Service<AdMediation>();
  SimulatedAdNetwork* network = nullptr;
  SimulatedAdScreen* screen = nullptr;
  Lines heard;
  Lines clicks;  // "<format>.<note>" of the clicked, expanded and collapsed notices
};

TEST_F(AdScreenTest, TheCardClosesOnItsButtonOnlyOnceTheCountdownHasEnded) {
  const struct {
    AdFormat format;
    const char* title;
    const char* countdown;
    Lines atTheEnd;  // before the close
  } cases[] = {
      {AdFormat::Interstitial, "INTERSTITIAL", "Close in 5 s", {}},
      {AdFormat::AppOpen, "APP OPEN", "Close in 5 s", {}},
      {AdFormat::Rewarded, "REWARDED VIDEO", "Reward in 5 s", {"reward-received"}},
  };
  for (const auto& c : cases) {
    heard.clear();
    EXPECT_FALSE(CardShown());
    Show(c.format);
    ASSERT_TRUE(CardShown()) << c.title;
    EXPECT_EQ(Part("Format").GetComponent<TextLabel>()->text, c.title);
    EXPECT_EQ(Part("Countdown").GetComponent<TextLabel>()->text, c.countdown);
    EXPECT_FALSE(Part(SimulatedAdScreen::kCloseButtonName).activeSelf()) << c.title;
    EXPECT_FALSE(Part("Reward").activeSelf()) << c.title;

    engine.RunFor(2);
    TapCloseButton();  // the card takes the tap, and nothing closes
    EXPECT_TRUE(network->fullScreen()) << c.title;
    EXPECT_NE(Part("Countdown").GetComponent<TextLabel>()->text, c.countdown) << "the countdown runs";

    engine.RunFor(3.1);
    EXPECT_TRUE(Part(SimulatedAdScreen::kCloseButtonName).activeSelf()) << c.title;
    EXPECT_EQ(Part("Reward").activeSelf(), c.format == AdFormat::Rewarded) << c.title;
    engine.RunFor(5);
    EXPECT_TRUE(CardShown()) << c.title << ": the card waits for the player";
    EXPECT_EQ(heard, c.atTheEnd) << c.title;

    TapCloseButton();
    Lines closed = c.atTheEnd;
    closed.push_back("hidden");
    EXPECT_EQ(heard, closed) << c.title;
    engine.RunFrame();
    EXPECT_FALSE(CardShown()) << c.title;
  }
}

TEST_F(AdScreenTest, ATapOnTheCardsBodyIsTheAdvertisementsClickButNotOnItsCloseButtonOrAroundIt) {
  Show(AdFormat::Rewarded);
  TapOn(Part("Caption"));
  EXPECT_EQ(clicks, Lines{"rewarded.clicked"});
  Tap({5, 5});  // the veil round the card takes the tap and does nothing with it
  EXPECT_EQ(clicks, Lines{"rewarded.clicked"});
  // A click neither closes the card nor costs the reward.
  engine.RunFor(5.1);
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(heard, Lines{"reward-received"});
  TapCloseButton();
  EXPECT_EQ(heard, (Lines{"reward-received", "hidden"}));
  EXPECT_EQ(clicks, Lines{"rewarded.clicked"});
}

// The game's own HUD under the placeholders: one button over the whole screen.
class AdViewTapTest : public AdScreenTest {
 protected:
  AdViewTapTest() {
    engine.Build([&] {
      GameObject& hud = GameObject::Create("GameHud");
      hud.SetLayer(kGameLayer);
      auto& camera = hud.AddComponent<Camera>();
      camera.depth = 10;
      camera.cullingMask = 1u << kGameLayer;
      hud.AddComponent<HudCamera>();
      GameObject& under = GameObject::Create("UnderEverything", &hud.transform());
      under.SetLayer(kGameLayer);
      under.transform().SetLocalPosition({0, 0, 1});
      auto& button = under.AddComponent<Button>();
      button.size = {20, 20};
      button.onClick.AddListener([this] { ++gameTaps; });
    });
  }
  GameObject& Placeholder(const char* name) {
    Transform* found = screen->transform().Find(std::string("AdViews/") + name);
    if (!found) throw std::runtime_error(std::string("no ") + name);
    return found->gameObject();
  }

  static constexpr int kGameLayer = 5;
  int gameTaps = 0;
};

TEST_F(AdViewTapTest, AShownBannerOrRectangleTakesTheTapsOnItAsItsClickAndTheGameGetsTheRest) {
  ads.CreateBanner("banner", {AdViewPosition::BottomCenter, false});
  ads.CreateMRec("mrec", AdViewPosition::TopRight);
  ads.ShowBanner("banner");
  ads.ShowMRec("mrec");
  engine.RunFrames(2);
  TapOn(Placeholder("BannerPlaceholder"));
  TapOn(Placeholder("MRecPlaceholder"));
  EXPECT_EQ(clicks, (Lines{"banner.clicked", "banner.expanded", "banner.collapsed", "mrec.clicked", "mrec.expanded",
                           "mrec.collapsed"}));
  EXPECT_EQ(gameTaps, 0);
  Tap({640, 360});  // between them
  EXPECT_EQ(gameTaps, 1);

  // A hidden view leaves its place to the game.
  ads.HideBanner("banner");
  engine.RunFrame();
  clicks.clear();
  TapOn(Placeholder("BannerPlaceholder"));
  EXPECT_EQ(clicks, Lines{});
  EXPECT_EQ(gameTaps, 2);

  // A full-screen advertisement covers the views too.
  Show(AdFormat::Interstitial);
  TapOn(Placeholder("MRecPlaceholder"));
  EXPECT_EQ(clicks, Lines{});
  EXPECT_EQ(gameTaps, 2);
}

// Frames drawn offscreen at 640 x 360, half the reference layout.
class AdPlaceholderTest : public AdScreenTest {
 protected:
  AdPlaceholderTest() : AdScreenTest(kWidth, kHeight) {}
  void SetUp() override {
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    settings.videoDriver = "offscreen";
    std::string error;
    renderer = GlRenderer::Create(settings, error);
    if (!renderer) GTEST_SKIP() << "no OpenGL context on this machine: " << error;
  }

  struct Box {
    int left, top, right, bottom;  // pixels from the top-left corner, right and bottom excluded
  };
  // The share of the box's pixels in the view's colour over the black screen.
  double ShareOf(const PixelBuffer& frame, Box box, AdFormat format) {
    const Color c = network->view(format, format == AdFormat::Banner ? "banner" : "mrec")->colour;
    int matching = 0;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
        const auto near = [](std::uint8_t got, float want) { return std::abs(got - want * 255 * 0.85f) < 24; };
        matching += near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b);
      }
    }
    return static_cast<double>(matching) / ((box.right - box.left) * (box.bottom - box.top));
  }
  PixelBuffer Frame() {
    engine.RunFrame();
    renderer->Render();
    return renderer->ReadPixels();
  }

  static constexpr int kWidth = 640, kHeight = 360;
  std::unique_ptr<GlRenderer> renderer;
};

TEST_F(AdPlaceholderTest, BannerAndMRecShowAtTheirAnchorsWhileShown) {
  ads.CreateBanner("banner", {AdViewPosition::BottomCenter, false});
  ads.CreateMRec("mrec", AdViewPosition::TopRight);
  engine.RunFrame();  // loaded, still hidden
  const Box banner{240, 335, 400, 360};  // 320 x 50 points at half size
  const Box mrec{490, 0, 640, 125};      // 300 x 250
  const Box between{300, 120, 460, 300};
  PixelBuffer frame = Frame();
  EXPECT_LT(ShareOf(frame, banner, AdFormat::Banner), 0.05);
  EXPECT_LT(ShareOf(frame, mrec, AdFormat::MRec), 0.05);

  ads.ShowBanner("banner");
  ads.ShowMRec("mrec");
  frame = Frame();
  // Each covers its box, less its label, and nothing beyond it.
  EXPECT_GT(ShareOf(frame, banner, AdFormat::Banner), 0.8);
  EXPECT_GT(ShareOf(frame, mrec, AdFormat::MRec), 0.8);
  EXPECT_LT(ShareOf(frame, {240, 325, 400, 334}, AdFormat::Banner), 0.05);
  EXPECT_LT(ShareOf(frame, {480, 0, 489, 125}, AdFormat::MRec), 0.05);
  EXPECT_LT(ShareOf(frame, between, AdFormat::Banner) + ShareOf(frame, between, AdFormat::MRec), 0.01);

  ads.HideBanner("banner");
  frame = Frame();
  EXPECT_LT(ShareOf(frame, banner, AdFormat::Banner), 0.05);
  EXPECT_GT(ShareOf(frame, mrec, AdFormat::MRec), 0.8);
}

// The screen stands where a world camera may look: its layer keeps it out of every world view.
TEST_F(AdPlaceholderTest, AWorldCameraLookingAtTheScreenDoesNotDrawIt) {
  ads.CreateMRec("mrec", AdViewPosition::Centered);
  ads.ShowMRec("mrec");
  engine.Build([] {
    auto& world = GameObject::Create("World").AddComponent<Camera>();
    world.clearFlags = CameraClearFlags::SolidColor;
    world.backgroundColor = Color(0, 0, 0, 1);
  });
  screen->GetComponent<Camera>()->SetEnabled(false);
  const PixelBuffer frame = Frame();
  EXPECT_LT(ShareOf(frame, {245, 105, 395, 230}, AdFormat::MRec), 0.05);
}

}  // namespace
}  // namespace engine
