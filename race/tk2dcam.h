#pragma once
// The HUD camera object's own component: the pause button's operation, the horn, and the
// level's time value. The race's pop-up screens are children of its object.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/text_label.h"

class tk2dcam : public engine::Behaviour {
 public:
  // --- set by the scene ---
  float count = 200;  // the level's time value, seconds; the level start writes it, nothing counts it down
  std::vector<engine::Ref<engine::GameObject>> horns;  // entries 0 and 1 carry the horn sounds
  engine::Ref<engine::TextLabel> timer;                 // kept for the scene; the logic never reads it

  // The pause button: ignored once the race is won or lost. Otherwise clicks, sets the pause
  // flags, freezes the player's bike, hides the controls, pauses the listener 0.3 s later, slides
  // "pause_screen" in (0.2 s, then stuck) and shows the medium rectangle.
  void pause_game();
  // An end screen arrived: hides the controls and pauses the listener 1.1 s later.
  void ovantAdd();
  void stuck();
  void PauseAudioListener();
  // Time scale 0 while paused or while no scene exit is under way.
  void TimeZero();
  // Plays horn 0 or 1, chosen at random with equal chance, when sound is on.
  void PlayHorn();
  // Waits 0.5 s of real time, then shows the medium rectangle.
  engine::Routine WaitForAds();

  ENGINE_METHODS(tk2dcam, engine::Behaviour, ENGINE_METHOD(pause_game), ENGINE_METHOD(ovantAdd), ENGINE_METHOD(stuck),
                 ENGINE_METHOD(PauseAudioListener), ENGINE_METHOD(TimeZero), ENGINE_METHOD(PlayHorn))
};
