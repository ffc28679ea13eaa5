#pragma once
// The race's pop-up screens, children of the HUD camera object, found by name: "pause_screen"
// (with the settings pop-up), "level_task_screen" (with the levels' objective texts),
// "game_over_screen_1", "level_complete_screen" and "game_complete_screen" (each with
// "Bg"/"Text"/"Reward"), "RateUsScreen" and "Loading". All but the task screen start hidden; all
// but "Loading" are parked above the screen and slide in to y 0. Their buttons call the race
// controller's operations by name.
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "scenes/tracks/track_catalog.h"

namespace scenes {

struct RacePopups {
  std::vector<engine::Ref<engine::GameObject>> storyTexts;       // entry level - 1, hidden
  std::vector<engine::Ref<engine::GameObject>> buttonsToDisable;  // the end screens' buttons
};

// Builds the pop-ups under hud; buttons send to race (the object carrying the race controller).
// The objects live until the scene unloads.
RacePopups BuildPopups(engine::GameObject& hud, engine::GameObject& race, tracks::Layout layout);

}  // namespace scenes
