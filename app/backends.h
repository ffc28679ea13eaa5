#pragma once
// Which backend serves each seam in this run: the real ones in a window, quiet ones headless.
#include <filesystem>

#include "app/options.h"
#include "platform/engine/engine.h"

namespace app {

// Call right after the engine is made, before any scene: the input system must be the first
// before-frame system, so every other one sees the frame's input. stateFolder receives the
// analytics events (analytics.jsonl); it must exist.
void InstallBackends(engine::Engine& engine, const Options& options, const std::filesystem::path& stateFolder);

}  // namespace app
