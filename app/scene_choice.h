#pragma once
// Which scene a run starts in, and the scene names told to the person at the command line
// (--list-scenes, and the closest names when one is unknown).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "platform/engine/engine.h"

namespace app {

// --scene; else, when --mode, --env or --level is given, the race scene the level screen loads
// for them (an unset choice keeps the game settings' default); else the boot scene.
std::string StartScene(const Options& options);

struct SceneLine {
  std::string name;
  int buildIndex = -1;
  std::string about;  // the race scenes of the level screen: "race: --mode M --env E"; else empty
};

// Every registered scene in build-index order.
std::vector<SceneLine> SceneLines(const engine::Engine& engine);

// One line per scene: build index, name (quoted when it holds a blank) and what it is.
std::string SceneListing(const std::vector<SceneLine>& scenes);

// Up to count of the scenes' names closest to name (any letter case): the name itself, those
// whose line holds it, in their order, then the others by fewest edits to the name.
std::vector<std::string> ClosestNames(const std::vector<SceneLine>& scenes, std::string_view name,
                                      std::size_t count = 3);

}  // namespace app
