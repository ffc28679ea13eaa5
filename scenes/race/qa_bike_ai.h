#pragma once
// "qa_bike_ai": three bikes of the motorbike kit ridden by BikeAI round a flat loop of two
// straights and two bends. Route points ("AIPoint" triggers) stand on the straights, "Right"
// triggers along the bends pulse the steering round them, "Left" and "Right" strips along the
// lane's edges nudge a drifting rider back, and low walls beyond them keep it on the loop (the
// driver steers by pulses alone and drifts). A camera follows the first rider. For QA runs: no
// menu leads here.
#include "platform/engine/engine.h"

namespace scenes {

inline constexpr const char* kQaBikeAiScene = "qa_bike_ai";

// Builds the scene (the scene registry's builder). Objects live until the scene unloads.
void BuildQaBikeAi();

}  // namespace scenes
