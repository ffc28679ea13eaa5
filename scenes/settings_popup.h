#pragma once
// The settings pop-up with its music, sound and vibration switches, shared by the main menu
// and the race scenes.
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace scenes {

// Makes the pop-up under parent (the HUD camera or a HUD root; null for a root object), hidden:
// SetActive(true) opens it and the switches show their state. Sizes are HUD world units (the
// default HUD camera shows 7.2 from bottom to top). Children found by path:
// "Music|Sound|Vibration/ButtonOn|ButtonOff" (UI buttons bound by name to the row's switch) and
// "CloseButton", whose listener clicks and hides the pop-up; a screen that tracks its pop-ups
// may replace that listener. The object lives until its scene unloads.
engine::GameObject& BuildSettingsPopup(engine::Transform* parent);

}  // namespace scenes
