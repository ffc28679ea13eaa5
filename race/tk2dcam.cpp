/*
 * Handles the pause button, the end-screen call, the horn and the ad rectangle. Pausing sets flags
 * in GameManager and GameSettings, acts on the race through play::playScript, and leaves the
 * silencing of the audio listener to delayed calls.
 */
#include "race/tk2dcam.h"

#include "ads/app_lovin_ads_network.h"
#include "core/bg_sound_controller.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "race/play.h"

using namespace engine;

namespace {

void ShowMREC() {
  if (AppLovinAdsNetwork* ads = AppLovinAdsNetwork::instance.get()) ads->ShowMREC();
}

}  // namespace

void tk2dcam::pause_game() {
  GameManager& manager = GameManager::Instance();
  if (manager.game_over || manager.level_completed) return;
  PlayClickIfSoundOn();

  manager.pause = true;
  GameSettings::GamePaused = true;
  play* race = play::playScript.get();
  if (race) {
    race->FreezeBike(true);
    race->HideControlles();
  }
  // Delayed so that the click played above can still be heard.
  Invoke("PauseAudioListener", 0.3f);

  if (Transform* screen = transform().Find("pause_screen")) {
    GameObject& pauseScreen = screen->gameObject();
    pauseScreen.SetActive(true);
    // The slide calls stuck when it ends after 0.2 s, so with a pause screen the listener is
    // paused before the 0.3 s call, which then repeats the same state.
    Tween::MoveTo(pauseScreen, TweenArgs::Hash("y", 0, "time", 0.2f, "delay", 0, "islocal", true, "easetype", "linear",
                                               "oncomplete", "stuck", "oncompletetarget", &gameObject()));
  }
  ShowMREC();
}

void tk2dcam::ovantAdd() {
  if (play* race = play::playScript.get()) race->HideControlles();
  Invoke("stuck", 1.1f);
}

void tk2dcam::stuck() { AudioListener::SetPause(true); }

void tk2dcam::PauseAudioListener() { AudioListener::SetPause(true); }

void tk2dcam::TimeZero() {
  const play* race = play::playScript.get();
  if (GameManager::Instance().pause || !race || !race->pressing) Time::SetTimeScale(0);
}

void tk2dcam::PlayHorn() {
  // The upper bound is excluded, so pick is 0 or 1; the size check below covers a shorter list.
  const int pick = Random::Range(0, 2);
  if (!GameSettings::sound) return;
  if (pick >= static_cast<int>(horns.size())) return;
  GameObject* horn = horns[static_cast<std::size_t>(pick)].get();
  if (AudioSource* source = horn ? horn->GetComponent<AudioSource>() : nullptr) source->Play();
}

Routine tk2dcam::WaitForAds() {
  // Real time, because a wait in game time would not end at time scale 0.
  co_await WaitForSecondsRealtime{0.5f};
  ShowMREC();
}
