#pragma once
// Every scene of the game in one table: its name, build index and builder.
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace scenes {

struct SceneRow {
  const char* name;
  int buildIndex;
  engine::SceneManager::Builder build;
};

// The table, in build-index order; built on first use, lives until the program ends.
const std::vector<SceneRow>& SceneTable();

// The build index of the table's scene of that name. Throws std::out_of_range for another name.
int BuildIndexOf(std::string_view name);

// Registers every scene of the table. A name or build index taken twice (in the table, or by a
// scene registered before) throws std::invalid_argument naming both scenes.
void RegisterAll(engine::Engine& engine);

// Loads the run's first scene (registered). Any scene but the boot scene first gets the boot
// scene's long-lived services, so it plays as it does when reached through the menus.
void LoadFirstScene(engine::Engine& engine, std::string_view name);

}  // namespace scenes
