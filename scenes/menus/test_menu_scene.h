#pragma once

namespace scenes {

inline constexpr const char* kTestMenu = "TestMenu";

// "TestMenu" (build index 6): MenuController on "TestMenu", a one-screen shortcut to any race
// scene. Buttons "TestCity", "TestSnow", "TestDesert" (SelectEnvironment 0 to 2), "TestNormal",
// "TestRage" (SelectDriveMode 0, 1) and "StartButton"; its table names the six race scenes by
// build index. The race plays the level GameSettings holds (the app's --level sets it).
void BuildTestMenu();

}  // namespace scenes
