#pragma once

namespace scenes {

// "2_EnviornmentSelectScene" (build index 3): EnviornmentSelection on "EnviornmentSelection"
// with the environment cards "Desert", "Snow" and "City", their outlines, the "Levels" panel
// (the ten levels' locks for the chosen environment), "SelectButton" and "BackButton".
void BuildEnviornmentSelect();

}  // namespace scenes
