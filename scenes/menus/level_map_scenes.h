#pragma once
// The older level maps and the screens around them.

namespace scenes {

// "2_ModeSelection": "NormalButton" (drive mode 1, Normal) and "RageButton" (2, Rage) go on to
// "levels_series"; "BackButton" to "menu".
void BuildOlderModeSelection();
// "levels_tiles": LevelsScript on "LevelsScript" with the tiles "L1".."L8" (each a button for
// its level) and their locks "l1".."l8", and the loading panel "LoadingMenu".
void BuildLevelsTiles();
// "levels_pages": LevelsScript2 on "LevelsScript2" with the pages "Page0".."Page7" (its Levels),
// each holding "story" + n, "screen" + n and "Ok" + n (the button of level n + 1), the page
// locks "Lock0".."Lock7", the paging buttons "Left" and "Right", and the loading panel
// "LoadingMenu" with its progress bar "Filling".
void BuildLevelsPages();
// "levels_series": LevelController on "LevelController" with the maps "NormalMap" (mainObj)
// and "RageMap" (mainObj1), each holding the buttons "Level1".."Level10" with their locks
// "Lock" and frames "Highlight"; "PlayButton", "NextButton", "BackButton" (pages), "MenuButton",
// "Depth" and the loading panel "LoadingMenu".
void BuildLevelsSeries();

}  // namespace scenes
