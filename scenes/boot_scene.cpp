#include "scenes/boot_scene.h"

#include <memory>
#include <string>

#include "ads/ad_loading_canvas.h"
#include "ads/app_lovin_ads_network.h"
#include "ads/internet_monitor.h"
#include "ads/loading_ad_pannel.h"
#include "analytics/byte_brew_analytics.h"
#include "analytics/byte_brew_connection.h"
#include "core/bg_sound_controller.h"
#include "core/set_settings_of_game.h"
#include "effects/loading_bar.h"
#include "menus/splash.h"
#include "platform/animator/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/hud_camera.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The overlays sit on their own layer (apart from the race HUD's 5 and the menus' 6), drawn only
// by their own cameras above every scene's.
constexpr int kOverlayLayer = 7;
constexpr float kOverlayDepth = 100;
// Larger than the HUD camera's view at any screen shape from 4:3 to 32:9.
constexpr Vector2 kFullScreen{40.0f, 10.0f};
// The HUD content sits this far in front of its camera, past the near plane.
constexpr float kInFront = 1.0f;

const Color kVeil{0.02f, 0.02f, 0.05f, 0.85f};
const Color kPanel{0.08f, 0.10f, 0.16f, 0.95f};
const Color kButton{0.20f, 0.50f, 0.85f};

GameObject& Make(const std::string& name, Transform* parent, Vector3 at = {}) {
  GameObject& object = GameObject::Create(name, parent);
  object.SetLayer(kOverlayLayer);
  object.transform().SetLocalPosition(at);
  return object;
}

void AddLabel(GameObject& object, const std::string& text, float size) {
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.characterSize = size;
}

engine::Image& AddPanel(GameObject& object, Vector2 size, Color color, int order) {
  auto& panel = object.AddComponent<engine::Image>();
  panel.size = size;
  panel.color = color;
  panel.sortingOrder = order;
  return panel;
}

// A camera that draws only the overlay layer, over everything else.
GameObject& MakeOverlayCamera(const std::string& name, Transform& parent, float depthOffset) {
  GameObject& object = Make(name, &parent);
  // The HUD camera's Awake sets it up for the HUD; the build holds Awake back till the end.
  auto& camera = object.AddComponent<engine::Camera>();
  object.AddComponent<engine::HudCamera>();
  camera.depth = kOverlayDepth + depthOffset;
  camera.cullingMask = 1u << kOverlayLayer;
  return object;
}

// The overlay canvas: the advertisement-coming screen (hidden) and a waiting panel that
// hides itself 2 s after the game starts (or starts hidden, as it would be by any later scene).
GameObject& BuildOverlayCanvas(StartedIn start) {
  GameObject& canvas = Make("AdLoadingCanvas", nullptr);
  canvas.AddComponent<AdLoadingCanvas>();
  GameObject& camera = MakeOverlayCamera("OverlayCamera", canvas.transform(), 0);

  GameObject& panel = Make("LoadingAdPannel", &camera.transform(), {0, 0, kInFront});
  AddPanel(panel, kFullScreen, kVeil, 20);
  AddLabel(panel, "Loading...", 0.5f);
  auto& animator = panel.AddComponent<engine::Animator>();
  animator.AddState("Waiting", engine::AnimationClip{"Waiting", 1.0f, true, {}});
  panel.AddComponent<LoadingAdPannel>().ani = animator;
  if (start == StartedIn::AnotherScene) panel.SetActive(false);

  GameObject& adScreen = Make("AdScreen", &camera.transform(), {0, 0, kInFront});
  adScreen.SetActive(false);
  AddPanel(adScreen, kFullScreen, kVeil, 30);
  AddLabel(adScreen, "Advertisement coming...", 0.5f);
  return adScreen;
}

void BuildAdManager(GameObject& adScreen, StartedIn start) {
  GameObject& object = GameObject::Create("AdsManager");
  auto& ads = object.AddComponent<AppLovinAdsNetwork>();
  ads.leaveBootScene = start == StartedIn::BootScene;
  // Placeholder units: the simulated network serves any id; a phone build sets its real ones.
  ads.BannerUnitID = "nine-riders-banner";
  ads.MRECUnitID = "nine-riders-mrec";
  ads.InterstitialUnitID = "nine-riders-interstitial";
  ads.RewardedUnitID = "nine-riders-rewarded";
  ads.AppOpenUnitID = "nine-riders-app-open";
  ads.PackageName = "com.ninerider.motorbike";
  ads.AORequiredOnAppPause = true;
  ads.adScreen = adScreen;
}

void BuildInternetMonitor() {
  GameObject& object = Make("InternetMonitor", nullptr);
  auto& monitor = object.AddComponent<InternetMonitor>();
  GameObject& camera = MakeOverlayCamera("PopupCamera", object.transform(), 1);

  GameObject& popup = Make("NoInternetPopup", &camera.transform(), {0, 0, kInFront});
  popup.SetActive(false);
  AddPanel(popup, {7.0f, 3.6f}, kPanel, 40);
  GameObject& text = Make("Message", &popup.transform(), {0, 0.7f, 0});
  AddLabel(text, "No internet connection", 0.45f);
  monitor.message = text.GetComponent<engine::TextLabel>();

  GameObject& buttonObject = Make("TryAgain", &popup.transform(), {0, -0.8f, 0});
  auto& look = buttonObject.AddComponent<engine::Sprite>();
  look.color = kButton;
  look.size = {3.0f, 0.8f};
  AddLabel(buttonObject, "Wi-Fi settings", 0.4f);
  auto& button = buttonObject.AddComponent<engine::Button>();
  button.size = {3.0f, 0.8f};
  button.sortingOrder = 41;

  monitor.noInternetPopup = popup;
  monitor.TryAgain = button;
}

void BuildBackgroundAudio() {
  GameObject& object = GameObject::Create("BgSound");
  auto& music = object.AddComponent<engine::AudioSource>();
  music.SetClip(engine::Synthesize(engine::SynthSound::Jingle));
  music.SetLoop(true);
  music.SetPlayOnAwake(false);  // the controller starts it, unless the player turned music off
  auto& controller = object.AddComponent<BgSoundController>();
  GameObject& clickObject = GameObject::Create("Click", &object.transform());
  auto& click = clickObject.AddComponent<engine::AudioSource>();
  click.SetClip(engine::Synthesize(engine::SynthSound::Click));
  click.SetPlayOnAwake(false);
  controller.ButtonClickSound = click;
}

// A bar under the title that fills over the boot scene's 6 s wait for the main menu.
void LoadingBarUnder(Transform& splash) {
  constexpr Vector2 kBar{4.0f, 0.14f};
  auto plain = [](GameObject& object, Vector2 size, Color color) -> engine::Image& {
    auto& image = object.AddComponent<engine::Image>();
    image.size = size;
    image.color = color;
    image.raycastTarget = false;
    return image;
  };
  GameObject& bar = GameObject::Create("LoadingBar", &splash);
  bar.transform().SetLocalPosition({0, -1.1f, kInFront});
  plain(bar, kBar + Vector2{0.08f, 0.08f}, Color(1, 1, 1, 0.15f));
  GameObject& fill = GameObject::Create("Fill", &bar.transform());
  engine::Image& filled = plain(fill, kBar, Color(1.0f, 0.78f, 0.2f));
  filled.fillAmount = 0;
  GameObject& glint = GameObject::Create("Glint", &fill.transform());
  plain(glint, {0.35f, kBar.y}, Color(1, 1, 1, 0.55f));
  GameObject& caption = GameObject::Create("Caption", &bar.transform());
  caption.transform().SetLocalPosition({0, -0.4f, 0});
  AddLabel(caption, "Loading...", 0.3f);
  auto& loading = bar.AddComponent<LoadingBar>();
  loading.fill = filled;
  loading.glint = glint.transform();
  loading.seconds = 6;
  loading.halfWidth = kBar.x / 2;
}

void BuildSplash() {
  GameObject& object = GameObject::Create("Splash");
  object.AddComponent<Splash>();
  object.AddComponent<engine::Camera>().cullingMask = engine::kSceneLayers & ~(1u << kOverlayLayer);
  object.AddComponent<engine::HudCamera>();
  GameObject& title = GameObject::Create("Title", &object.transform());
  title.transform().SetLocalPosition({0, 0, kInFront});
  AddLabel(title, "NINE RIDERS", 0.9f);
  LoadingBarUnder(object.transform());
}

}  // namespace

void BuildServices(StartedIn start) {
  // First: everything after it plays by the saved switches.
  GameObject::Create("SetSettingsOfGame").AddComponent<SetSettingsOfGame>();
  GameObject& adScreen = BuildOverlayCanvas(start);
  BuildAdManager(adScreen, start);
  // Every switch is on until the remote configuration says otherwise.
  GameObject::Create("ByteBrewConnection").AddComponent<ByteBrewConnection>();
  GameObject::Create("ByteBrewAnalytics").AddComponent<ByteBrewAnalytics>();
  BuildInternetMonitor();
  BuildBackgroundAudio();
}

void BuildBoot() {
  BuildServices(StartedIn::BootScene);
  BuildSplash();
}

}  // namespace scenes
