#pragma once

namespace scenes {

// The first scene (build index 0): the long-lived services (ad manager with its
// advertisement-coming screen, remote switches, analytics reporter, overlay canvas,
// connectivity monitor with its pop-up, background audio) and the splash. The ad manager
// loads "0_MainMenu" 6 s of real time after it starts.
void BuildBoot();

}  // namespace scenes
