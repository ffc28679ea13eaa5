#pragma once
// Scenes for QA runs and the app's own tests, offered only when --qa-scenes asks for them, so
// players never see them.
#include "platform/engine/engine.h"

namespace app {

// "qa_controls": a lit ground with three boxes under a sky, seen by a main camera with a
// BikeCamera, and a HUD whose buttons carry the race's names (Gas, Brake, Left, Right,
// LeftKick, RightKick, pause_button). Each button sends Down, Up and Click to its own QaProbe,
// and the HUD camera's object takes PlayHorn.
inline constexpr const char* kQaControlsScene = "qa_controls";

void RegisterQaScenes(engine::Engine& engine);

}  // namespace app
