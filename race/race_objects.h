#pragma once
// Small look-ups the race components share: scene objects found by name or path, their labels,
// sounds and buttons. Every pointer returned is valid for the current frame only.
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"

namespace race {

// The descendant of parent at path ("a/b", inactive ones included), or null (also for no parent).
engine::GameObject* Child(engine::GameObject* parent, std::string_view path);
// Writes text into the text label on object; nothing without the object or its label.
void SetLabelText(engine::GameObject* object, const std::string& text);
// Plays the audio source on the active object of that name, only while the sound switch is on.
void PlaySoundIfOn(std::string_view objectName);
// Enables or disables the button component of the active object "pause_button".
void SetPauseButtonEnabled(bool enabled);

}  // namespace race
