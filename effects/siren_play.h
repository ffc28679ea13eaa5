#pragma once
// A police car's siren: its own audio source sounds, 1.5 s later the source of child "Siren2"
// takes over, and 6 s after that the cycle starts again. Nothing changes unless the race runs,
// and nothing starts while the sound setting is off; the timing goes on regardless.
#include "platform/engine/component.h"

class SirenPlay : public engine::Behaviour {
 public:
  // Starts the cycle with SoundFirst.
  void Start() override;
  // Plays this object's audio source (leaving "Siren2" to run out its clip); SoundSecond
  // follows 1.5 s (scaled) later.
  void SoundFirst();
  // Stops this object's source and plays that of "Siren2" (sound setting on); SoundFirst
  // follows 6 s (scaled) later.
  void SoundSecond();

  ENGINE_METHODS(SirenPlay, engine::Behaviour, ENGINE_METHOD(SoundFirst), ENGINE_METHOD(SoundSecond))
};
