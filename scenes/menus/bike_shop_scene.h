#pragma once

namespace scenes {

// "1_BikeSelection" (build index 9): the bike shop. Three bikes stand on rocking turntables
// "Pair1" to "Pair3" in a row; the camera rig "CameraRig" glides between them. "BikeShop"
// carries CarSelection. Button names: "BackButton" and "NextButton" (browsing), "UnlockButton",
// "PlayButton" (on to "1_ModeSelection"), "MenuButton" (to "0_MainMenu"), "WantAdButton" (slides
// the "WantAd" panel in, with "WatchButton" and "NoAdButton"); the notices "AdNotAvailable",
// "NotEnoughCoins" and "CoinsEarned" close with "AdOkButton", "CoinsOkButton" and
// "EarnedOkButton". The balance shows on "CoinsText"; "Congrats" is a child of "HudCamera".
void BuildBikeShop();

}  // namespace scenes
