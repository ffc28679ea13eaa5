#pragma once
// The menus' pictures, painted in code: button faces, panels, frames, icons and the
// environment postcards. Register adds them to the current engine's sprite collection by name
// (the textures are painted once per process and shared); sprites and images then name them.
namespace scenes::menu_art {

inline constexpr const char* kButton = "menu/button";      // a rounded face, lit from above: tint it
inline constexpr const char* kGoButton = "menu/go_button"; // the same face painted green, for faces tinted white
inline constexpr const char* kPanel = "menu/panel";        // a rounded plate with a lighter rim
inline constexpr const char* kFrame = "menu/frame";        // a rounded outline only
inline constexpr const char* kRound = "menu/round";        // a disc
inline constexpr const char* kGradient = "menu/gradient";  // white at the top to grey at the bottom
inline constexpr const char* kStreaks = "menu/streaks";    // faint diagonal speed streaks
inline constexpr const char* kGlow = "menu/glow";          // a soft dot
inline constexpr const char* kLock = "menu/lock";
inline constexpr const char* kCoin = "menu/coin";
inline constexpr const char* kFlag = "menu/flag";          // a chequered flag
inline constexpr const char* kBolt = "menu/bolt";          // a lightning bolt
inline constexpr const char* kArrow = "menu/arrow";        // a chevron pointing right
inline constexpr const char* kDesert = "menu/desert";      // dunes under a hot sky
inline constexpr const char* kSnow = "menu/snow";          // mountains and pines
inline constexpr const char* kCity = "menu/city";          // towers at dusk

void Register();

}  // namespace scenes::menu_art
