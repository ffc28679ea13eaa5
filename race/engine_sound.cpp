/*
 * Maps the bike's revolutions onto the audio source's playback pitch every frame.
 */
#include "race/engine_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

using namespace engine;

void EngineSound::Start() {
  if (!bike) bike = gameObject().GetComponentInParent<BikePhysics>();
}

void EngineSound::Update() {
  const BikePhysics* physics = bike.get();
  AudioSource* source = GetComponent<AudioSource>();
  if (!physics || !source) return;
  const BikeSettings& s = physics->settings;
  const float span = s.maxRPM - s.idleRPM;
  // An empty range gives 0 and avoids dividing by zero. With pitches 0.6 to 1.8, revs 0.5 gives
  // 1.2.
  const float revs = span > 0 ? mathf::Clamp01((physics->engineRevolutions() - s.idleRPM) / span) : 0.0f;
  source->SetPitch(mathf::LerpUnclamped(minPitch, maxPitch, revs));
}
