/*
 * Keeps one background audio object and starts or stops its music from the saved switch. Awake
 * claims the static reference, Instance() and PlayClickIfSoundOn read it, and OnDestroy releases
 * it.
 */
#include "core/bg_sound_controller.h"

#include "core/game_settings.h"
#include "core/saved_keys.h"
#include "platform/engine/game_object.h"
#include "platform/store/player_prefs.h"

using namespace engine;

void BgSoundController::PlayBGMusic() {
  if (AudioSource* music = GetComponent<AudioSource>()) music->Play();
}

void BgSoundController::StopBGMusic() {
  if (AudioSource* music = GetComponent<AudioSource>()) music->Stop();
}

void BgSoundController::PlayClickSound() {
  if (AudioSource* click = ButtonClickSound.get()) click->Play();
}

void BgSoundController::Awake() {
  // A second copy returns here before it can touch the reference or the music.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // Only an explicit 1 plays: the switch itself writes nothing else.
  if (PlayerPrefs::HasKey(keys::kMusic) && PlayerPrefs::GetInt(keys::kMusic) != 1) {
    StopBGMusic();
  } else {
    PlayBGMusic();
  }
  DontDestroyOnLoad(gameObject());
}

void BgSoundController::OnDestroy() {
  // A destroyed copy comes through here too, and must not clear the survivor's reference.
  if (instance.get() == this) instance = nullptr;
}

void PlayClickIfSoundOn() {
  if (!GameSettings::sound) return;
  if (BgSoundController* audio = BgSoundController::Instance()) audio->PlayClickSound();
}
