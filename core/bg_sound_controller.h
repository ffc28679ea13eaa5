#pragma once
// The background music and the shared button click. One object survives scene loads; copies
// placed in later scenes destroy themselves, so the music never restarts on a scene change.
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

// Add it after the object's music AudioSource, so that source is live when this wakes.
class BgSoundController : public engine::Behaviour {
 public:
  static inline engine::Ref<BgSoundController> instance;
  // The live instance, or null before the first one wakes; valid for the current frame only.
  static BgSoundController* Instance() { return instance.get(); }

  // Set by the scene: the click, usually on a child so it never competes with the music source.
  engine::Ref<engine::AudioSource> ButtonClickSound;

  // Starts (or restarts) the music source on this object; no source, nothing.
  void PlayBGMusic();
  void StopBGMusic();
  // Plays the click once. Callers check GameSettings::sound first; this does not.
  void PlayClickSound();

  void Awake() override;
  void OnDestroy() override;

  ENGINE_METHODS(BgSoundController, engine::Behaviour, ENGINE_METHOD(PlayBGMusic), ENGINE_METHOD(StopBGMusic),
                 ENGINE_METHOD(PlayClickSound))
};

// The click as every button plays it: only while the sound switch is on and the background
// audio exists.
void PlayClickIfSoundOn();
