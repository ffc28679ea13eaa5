/*
 * Gives the scene names as compile-time constants, so a mistyped constant fails to build where a
 * mistyped string would not. The odd spellings are part of the names.
 */
#pragma once
// Every scene the game loads, by name.

namespace scene_names {
inline constexpr const char* kBoot = "Boot";
inline constexpr const char* kMainMenu = "0_MainMenu";
inline constexpr const char* kModeSelection = "1_ModeSelection";
// Differs from kGarage only in its leading number, as kModeSelection does from
// kOlderModeSelection.
inline constexpr const char* kBikeShop = "1_BikeSelection";
inline constexpr const char* kEnviornmentSelect = "2_EnviornmentSelectScene";
inline constexpr const char* kOlderModeSelection = "2_ModeSelection";
inline constexpr const char* kLevelsSelection = "3_LevelsSelection";
inline constexpr const char* kGarage = "4_BikeSelection";
inline constexpr const char* kOlderRace = "4_Gamplay";
inline constexpr const char* kOlderRaceRoad = "4_GamplayRoad";
// The six race names follow no single rule: the rage ones add "Road", but the city puts it before
// the " 2". They cannot be joined from the mode and environment names.
inline constexpr const char* kNormalDesert = "5_GamplayDesert";
inline constexpr const char* kNormalSnow = "5_GamplaySnow";
inline constexpr const char* kNormalCity = "5_Gamplay 2";
inline constexpr const char* kRageDesert = "5_GamplayDesertRoad";
inline constexpr const char* kRageSnow = "5_GamplaySnowRoad";
inline constexpr const char* kRageCity = "5_GamplayRoad 2";
inline constexpr const char* kPlayScreen = "playscreen";
inline constexpr const char* kMenu = "menu";
// The older screens, reached from the test menu.
inline constexpr const char* kMenuAnimated = "menu_animated";
inline constexpr const char* kLevelsTiles = "levels_tiles";
inline constexpr const char* kLevelsPages = "levels_pages";
inline constexpr const char* kLevelsSeries = "levels_series";
}  // namespace scene_names
