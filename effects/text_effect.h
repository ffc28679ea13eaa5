#pragma once
// Pops a label (the coins counter) up and back once each time the component is enabled, with
// the upgrade sound, then switches only itself off so that enabling it again re-arms it.
#include "platform/engine/component.h"

class TextEffect : public engine::Behaviour {
 public:
  // Grows the object to 1.3 from 0.8 s to 1.3 s after now; the upgrade sound is due at 1 s.
  void OnEnable() override;
  // Tween completion: shrinks back to 1 over 0.5 s; the component switches off 0.6 s after.
  void Revert();
  // Plays the audio source of the active object named "UpgradeSound" when sound is on.
  void PlaySound();
  // Disables this component; its object stays as it is.
  void FalseThis();

  ENGINE_METHODS(TextEffect, engine::Behaviour, ENGINE_METHOD(Revert), ENGINE_METHOD(PlaySound),
                 ENGINE_METHOD(FalseThis))
};
