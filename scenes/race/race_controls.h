#pragma once
// The player's side of a race scene: the four touch buttons and the gauges on the controls
// layer, the HUD camera's tk2dcam with its horns and the pause button's binding, and the
// player's bike's engine sound and garage textures. Sizes are HUD world units (the HUD camera
// shows 7.2 from bottom to top, its origin at the centre of the screen). Every object made lives
// until its scene unloads.
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "race/play.h"

namespace scenes {

// What a race scene hands over; the pointers are read during the call only.
struct RaceControlsSite {
  engine::Transform* bikeUI = nullptr;                 // the controls layer (play::bikeUI), in front of the HUD camera
  engine::GameObject* hudCamera = nullptr;             // the object named kHudCameraName
  std::vector<engine::Ref<engine::GameObject>> bikes;  // every bike the player may ride (play::bikes)
  engine::GameObject* shownBike = nullptr;             // the bike the gauges show (the one the race rides)
  engine::GameObject* timer = nullptr;                 // the object "timer", when the scene has one
};

// Makes under bikeUI the buttons "Gas", "Brake", "Left" and "Right" (Controller_bike_zee on an
// image, driving every site bike) and "Gauges" (BikeUI on shownBike: "SpeedText", "GearText",
// "Needle", "ShiftBar"). Adds tk2dcam to hudCamera with horns "Horn1" and "Horn2" under it, binds
// its child "pause_button" (when it has a SpriteButton with no click target yet) to pause_game,
// and puts TimeHandler on the timer object. Throws std::invalid_argument without bikeUI or
// hudCamera.
void BuildRaceControls(const RaceControlsSite& site);

// Dresses the player's bikes (play::bikes, in garage order): each bike's child "All Audio
// Sources" (made, with a looping engine note, when missing) is switched off until its
// RCC_AudioController finds sound on, and its engine note follows the revolutions (EngineSound).
// Each gets SetBike with the garage's body and tyre textures, so whichever bike the race rides
// shows the one BikeSelected names, as the garage showed it. The paint turns white under the texture, and the dark parts get a material of their
// own (the tyre material) so that no computer rider changes with them.
void DressPlayerBikes(const std::vector<engine::Ref<engine::GameObject>>& bikes);

// Both of the above for a race scene whose controller has its fields set: the controls on
// race.bikeUI under the HUD camera, driving race.bikes with the gauges on the bike the race will
// ride, race's own object ("timer") as the timer, and race.bikes dressed.
void AddRaceControls(play& race);

}  // namespace scenes
