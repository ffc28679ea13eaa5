#pragma once

namespace scenes {

// "menu" (build index 7): the older menu, MainMenu on "MainMenu". Buttons "PlayButton",
// "RateButton", "PrivacyButton", "ExitButton"; the exit dialog "ExitDialog" with "YesButton" and
// "NoButton"; the policy pop-up "PolicyPopup" (a panel beside the buttons, which stay usable)
// with "ReadPolicyButton", "DeclineButton" and "AcceptButton"; the title "Logo" and the sound
// source "AudioSource".
void BuildOlderMenu();

// "menu_animated" (build index 8): the older animated menu, MainMenuEffects on "MainMenuEffects"
// with its exit dialog child "Dialog" ("YesButton", "NoButton"). The 2D toolkit buttons "Play",
// "Policy" and "RateUs" and the title "Logo" slide in; "ExitButton" and "MoreGamesButton" stay
// put. The privacy panel "Privacy" (rolled up: y scale 0) holds "ReadPolicyButton" and
// "AcceptButton"; the consent canvas "ConsentCanvas" (closed) holds "NoThanksButton" and
// "AgreeButton". A "BgSound" stand-in is made only when no background audio survives.
void BuildAnimatedMenu();

}  // namespace scenes
