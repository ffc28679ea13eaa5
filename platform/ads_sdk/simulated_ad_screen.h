#pragma once
// What the simulated ad network shows, drawn in the window over the game as a phone's SDK draws
// its advertisements: a full-screen one as a card over everything (its format, the countdown, a
// close button once the countdown has ended, and on a rewarded one the line that the reward is
// earned), banners and medium rectangles as placeholder boxes at their anchors, shown and hidden
// as the game asks. Like a real SDK's views they take the pointers on them: the card every one
// (a tap on its body is the advertisement's click, its close button closes it), a placeholder
// the ones on its box (the view's click); nothing of them reaches the game.
//
// It is one object kept across scene loads, on the engine's system overlay layer, which only its
// own UI camera draws, above every other camera. It reads the network installed in the engine's
// AdMediation each frame, and draws nothing while another kind of network is installed. Sizes
// are the SDK's points, one to a pixel of the 1280 x 720 reference layout.
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_types.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"

namespace engine {

class Engine;
class GameObject;
class Button;
class HudCamera;
class Image;
class TextLabel;
struct AdViewState;
struct FullScreenAdState;

class SimulatedAdScreen final : public Behaviour {
 public:
  // The objects input scripts and keys find by name: the card, while one is up, and its close button.
  static constexpr const char* kCardName = "AdCard";
  static constexpr const char* kCloseButtonName = "AdCloseButton";
  // The layer only this screen's camera draws.
  static constexpr int kLayer = kSystemOverlayLayer;

  // Makes the screen in engine unless it has one; returns it. The object lives until the engine
  // ends (or a test destroys it).
  static SimulatedAdScreen& Install(Engine& engine);

  void LateUpdate() override;

 private:
  struct Placeholder {
    AdFormat format;
    std::string adUnitId;
    Ref<GameObject> object;
    Ref<Image> box;
    Ref<Button> clickArea;
    Ref<TextLabel> label;
  };

  void Build();
  void ShowCard(const FullScreenAdState* state);
  void ShowViews(const std::vector<AdViewState>& views);
  Placeholder& PlaceholderFor(const AdViewState& view);

  Ref<HudCamera> hud_;
  Ref<GameObject> views_;  // the placeholders' parent, under the card
  Ref<GameObject> card_;
  Ref<Image> veil_;
  Ref<Image> band_;
  Ref<TextLabel> title_;
  Ref<TextLabel> unit_;
  Ref<TextLabel> countdown_;
  Ref<GameObject> reward_;
  Ref<GameObject> closeButton_;
  std::vector<Placeholder> placeholders_;  // in the order the views were first seen
};

}  // namespace engine
