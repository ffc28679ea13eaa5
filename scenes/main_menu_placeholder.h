#pragma once

namespace scenes {

// "0_MainMenu" (build index 1) until the menus exist: one object that says so in one log line.
void BuildMainMenuPlaceholder();

}  // namespace scenes
