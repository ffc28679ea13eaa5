#pragma once
// Every scene of the game, registered with its build index and builder.
#include "platform/engine/engine.h"

namespace scenes {

void RegisterAll(engine::Engine& engine);

}  // namespace scenes
