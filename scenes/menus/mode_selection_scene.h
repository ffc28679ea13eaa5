#pragma once

namespace scenes {

// "1_ModeSelection" (build index 2): ModeSelection on "ModeSelection" with the two mode cards
// "Mode1" (Normal) and "Mode2" (Rage), their outlines, the blocker and "BackButton".
void BuildModeSelection();

}  // namespace scenes
