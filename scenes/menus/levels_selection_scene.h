#pragma once

namespace scenes {

// "3_LevelsSelection" (build index 4): LevelSelectionController on "LevelsSelection" with the
// level buttons "Level1".."Level10" (LevelDetails, lock, selection frame, reward), the current
// level label "CurrentLevel", the loading covers "Loading" (offline) and "LoadingAd" (online)
// and "BackButton". The title names the race mode and environment chosen.
void BuildLevelsSelection();

}  // namespace scenes
