#pragma once
// The race's screen layer: the HUD camera object "HUDCamera" (an orthographic HudCamera drawing
// only the HUD layer) and the objects the race finds under it or by name: "timer" (where the
// race controller lives), "RaceInfo" with "CurrLap", "TLap" and the position label, "321" (the
// four countdown pictures, the first shown), "Positions" (ten place pictures, hidden),
// "pause_button" (a SpriteButton, disabled, with the goal labels "3rdText", "2ndText", "1stText"
// hidden), "MapBox" (where the mini-map is drawn, kMapBoxSize across), the controls layer "BikeUI"
// and the pop-up screens (race_popups.h). The HUD keeps to
// the screen's edges at any shape (engine::ScreenAnchor).
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/text_label.h"

namespace scenes {

// Local heights of the HUD's pop-ups: parked above the screen, and shown.
inline constexpr float kParkedY = 15.0f;
inline constexpr float kShownY = 0.0f;
// Local depth of HUD objects in front of the HUD camera (nearer ones draw over farther ones).
inline constexpr float kHudDepth = 10.0f;
// The mini-map's square on the HUD, HUD units: it ends above a Rage race's right kick button.
inline constexpr engine::Vector2 kMapBoxSize{1.5f, 1.5f};

struct RaceHud {
  engine::Ref<engine::GameObject> camera;   // "HUDCamera"
  engine::Ref<engine::GameObject> timer;    // "timer"
  engine::Ref<engine::GameObject> bikeUI;   // "BikeUI"
  engine::Ref<engine::TextLabel> posText;   // the player's place
  engine::Ref<engine::GameObject> mapBox;   // "MapBox"
};

// Builds the HUD camera and the race display. The objects live until the scene unloads; call
// hud::MoveToHudLayer on the camera object once everything under it is built.
RaceHud BuildHud();
// The full-screen fade image "FadeImage" under the HUD camera (clear, hidden, letting pointers
// through). Made after everything else of the HUD, so it is drawn over all of it.
engine::Ref<engine::GameObject> BuildFade(engine::GameObject& hudCamera);

}  // namespace scenes
