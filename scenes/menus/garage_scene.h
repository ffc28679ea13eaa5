#pragma once

namespace scenes {

// "4_BikeSelection" (build index 5): the garage. A bike with its rider stands on a rocking
// turntable before "GarageCamera"; "Garage" carries ChangeBikeColor, ChangeCharacter and
// GarageController. Button names: "BikeTab", "OutfitTab", "PrevButton", "NextButton",
// "BuyBikeButton", "BuyOutfitButton", "SelectButton" (on to "1_ModeSelection"), "BackButton"
// (to "0_MainMenu"); in the pop-ups "YesButton", "NoButton" and "OkButton". The balance shows
// on "CoinsText".
void BuildGarage();

}  // namespace scenes
