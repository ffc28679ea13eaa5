/*
 * Alternates two audio sources through two methods that schedule each other by name, 7.5 s for a
 * full cycle. The race state and the sound setting are read afresh at each turn, so a change shows
 * at the next one.
 */
#include "effects/siren_play.h"

#include "core/game_settings.h"
#include "effects/prop_support.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"

using namespace engine;

namespace {
constexpr float kFirstSeconds = 1.5f;
constexpr float kSecondSeconds = 6.0f;
}  // namespace

void SirenPlay::Start() { SoundFirst(); }

void SirenPlay::SoundFirst() {
  if (props::RaceRuns() && GameSettings::sound) {
    if (AudioSource* first = GetComponent<AudioSource>()) first->Play();
  }
  // Scheduled whatever the checks gave, so the siren can come in again once the race runs.
  Invoke("SoundSecond", kFirstSeconds);
}

void SirenPlay::SoundSecond() {
  if (props::RaceRuns()) {
    // Stopped even with the sound switched off since it began.
    if (AudioSource* first = GetComponent<AudioSource>()) first->Stop();
    Transform* child = transform().Find("Siren2");
    AudioSource* second = child ? child->gameObject().GetComponent<AudioSource>() : nullptr;
    if (second && GameSettings::sound) second->Play();
  }
  Invoke("SoundFirst", kSecondSeconds);
}
