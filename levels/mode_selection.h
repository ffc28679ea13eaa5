#pragma once
// The mode screen ("1_ModeSelection"): a mode button picks Normal or Rage and moves straight on
// to the environment screen; the back button and the device back key return to the main menu.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class ModeSelection : public engine::Behaviour {
 public:
  // --- set by the scene ---
  std::vector<engine::Ref<engine::GameObject>> outlines;  // entry n - 1 frames mode button n
  engine::Ref<engine::GameObject> select_;                // held for the scene
  engine::Ref<engine::GameObject> blocker;                // covers the screen once a mode is chosen
  engine::Ref<engine::AudioSource> click;                 // held for the scene; the click is the shared one

  // A mode button: num 1 is Normal, 2 is Rage (other numbers keep the race mode). Stores num as
  // the drive mode, frames the button, raises the blocker and loads the environment screen.
  void BtnMode(int num);
  // Loads "2_EnviornmentSelectScene" (at the end of the frame).
  void BtnSelect();
  // Clicks and loads "0_MainMenu".
  void BtnBack();

  // A press of the device back key runs BtnBack.
  void Update() override;

  ENGINE_METHODS(ModeSelection, engine::Behaviour, ENGINE_METHOD(BtnMode), ENGINE_METHOD(BtnSelect),
                 ENGINE_METHOD(BtnBack))
};
