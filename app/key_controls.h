#pragma once
// What the keyboard's keys stand for in the game, beyond being keys: the arrows and W A S D hold
// the on-screen Gas, Brake, Left and Right buttons (Q and E the kick buttons) through the same
// pointer path a finger takes; P taps the pause button, and Escape too, or on the pause screen its
// resume button, or on an advertisement's card its close button; H sounds the horn (PlayHorn on the HUD camera's object); C looks back while held
// (the main camera's BikeCamera). Buttons are found by name when the key goes down; a screen
// without them ignores the key.
#include <array>

#include "app/pointer_presses.h"
#include "platform/input/key_code.h"
#include "platform/input/scripted_input.h"

namespace app {

// Pointer ids the keys press with; fingers use small ids from 0 and the input script its own.
inline constexpr int kKeyPointerBase = 100;
// The race pause screen's resume button.
inline constexpr const char* kResumeButton = "RESUMEButton";

class KeyControls {
 public:
  // Does what the key stands for on its down or up edge (call once per edge, no auto-repeat);
  // pointer events go to input for the next frame, the horn and the look-back act at once.
  void OnKey(engine::KeyCode key, bool down, engine::ScriptedInput& input);
  // The player left the window (it lost the focus or was minimised): taps the pause button of a
  // race under way, as the player would, so no race runs on unattended. Anything else ignores it.
  void PauseRace(engine::ScriptedInput& input);
  // A full-screen advertisement's card covers the game (in a window): keys going down are its own.
  static bool AdCardShown();

 private:
  static constexpr int kBindingCount = 14;
  PointerPresses presses_;
  std::array<bool, kBindingCount> down_{};  // per binding: its key is held
};

}  // namespace app
