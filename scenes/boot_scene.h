#pragma once

namespace scenes {

// Where the run starts: in the boot scene, or in another scene named on the command line.
enum class StartedIn { BootScene, AnotherScene };

// The long-lived services, every one surviving scene loads: the settings loader (the saved
// music, sound and vibration switches, read once a run), the overlay canvas with the
// advertisement-coming screen, the ad manager, the remote switches, the analytics reporter, the
// connectivity monitor with its pop-up and the background audio. Started in another scene, the
// ad manager stays there (it loads no "0_MainMenu") and the overlay's waiting panel starts
// hidden, as any scene after the boot scene finds them.
void BuildServices(StartedIn start);

// The first scene (build index 0): the services and the splash. The ad manager loads
// "0_MainMenu" 6 s of real time after it starts.
void BuildBoot();

}  // namespace scenes
