#pragma once
// Every key of the saved progress. All hold 32-bit integers; an absent key reads 0.
#include <string>

#include "core/enviornments.h"
#include "core/race_modes.h"

namespace keys {
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kOnce = "Once";
inline constexpr const char* kLevelConditions = "levelConditions";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kLevel1 = "Level1";
inline constexpr const char* kLevelConditions1 = "levelConditions1";
inline constexpr const char* kEnviornment = "Enviornment";
inline constexpr const char* kLastSelectedBike = "LastSelectedBike";
inline constexpr const char* kLastSelectedDress = "LastSelectedDress";
inline constexpr const char* kCurrentBike = "currentBike";
inline constexpr const char* kBike2Lock = "Bike2Lock";
inline constexpr const char* kBike3Lock = "Bike3Lock";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kVibration = "Vibration";
inline constexpr const char* kRateUs = "rateUs";
inline constexpr const char* kRate = "Rate";
inline constexpr const char* kPolicy = "Policy";
inline constexpr const char* kAcceptPolicy = "AcceptPolicy";
inline constexpr const char* kConsentSet = "ConsentSet";
inline constexpr const char* kConsent = "Consent";
inline constexpr const char* kPrivacy = "Privacy";

// "Bike" + n: garage bike n bought.
std::string Bike(int n);
// "bikerDress" + n: garage outfit n bought.
std::string BikerDress(int n);
// Mode name, environment name, level number: "RageCity10" once that level is won.
std::string LevelCompletion(RaceModes mode, Enviornments environment, int level);
}  // namespace keys
