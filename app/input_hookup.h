#pragma once
// Hands the engine's input system a backend made of a poll function.
#include <functional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input_backend.h"

namespace app {

using InputPoll = std::function<void(std::vector<engine::InputEvent>& out)>;

// Replaces the input system's backend (making the system if needed) with one that calls poll
// once per frame; poll, and what it holds, lives as long as the input system keeps it.
void UsePolledInput(engine::Engine& engine, InputPoll poll);

}  // namespace app
