#pragma once
// Every scene of the game, registered with its build index and builder.
#include <string_view>

#include "platform/engine/engine.h"

namespace scenes {

void RegisterAll(engine::Engine& engine);

// Loads the run's first scene (registered). Any scene but the boot scene first gets the boot
// scene's long-lived services, so it plays as it does when reached through the menus.
void LoadFirstScene(engine::Engine& engine, std::string_view name);

}  // namespace scenes
