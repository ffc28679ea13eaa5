#pragma once
// The race's world cameras: the player's follow camera ("Main Camera", tagged "MainCamera", with
// a BikeCamera and the audio listener) and the start sequence's "StartCam" with its three
// cameras as children 0 to 2 (the first shown), drawn over the follow camera while they show
// the grid.
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "race/start_layouts.h"

namespace scenes {

// The follow camera, behind bike. Lives until the scene unloads.
engine::GameObject& BuildFollowCamera(engine::GameObject& bike);

// The start cameras round grid, under an object carrying StartCam. Lives until the scene unloads.
engine::GameObject& BuildStartCameras(const race::StartGrid& grid);

}  // namespace scenes
