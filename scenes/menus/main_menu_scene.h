#pragma once

namespace scenes {

// "0_MainMenu" (build index 1): MainManuController on "MainMenu" with play, garage, rate,
// privacy, settings and exit buttons, the settings, privacy and exit pop-ups, the
// cross-promotion icon container "AdIcons" with its slots, and the icon fetcher (the first one
// made survives). Button names: "PlayButton", "GarageButton", "RateButton", "PrivacyButton",
// "SettingsButton", "ExitButton"; in the pop-ups "AcceptButton", "ReadPolicyButton", "YesButton",
// "NoButton" and the settings pop-up's "CloseButton" and switches.
void BuildMainMenu();

}  // namespace scenes
