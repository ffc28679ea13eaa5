/*
 * Runs a chain from OnEnable: a delayed growing tween calls Revert on completion, Revert shrinks
 * the object and schedules FalseThis, and a separate timer plays the sound. The component has to
 * be disabled before another enabling can start the chain again.
 */
#include "effects/text_effect.h"

#include "core/game_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/tween.h"

using namespace engine;

namespace {
constexpr float kShrinkSeconds = 0.5f;
constexpr float kOffAfterShrink = 0.6f;
}  // namespace

void TextEffect::OnEnable() {
  Tween::ScaleTo(gameObject(), TweenArgs::Hash("x", 1.3f, "y", 1.3f, "z", 1.3f, "time", 0.5f, "delay", 0.8f,
                                               "islocal", true, "easetype", "easeOutElastic", "oncomplete",
                                               "Revert", "oncompletetarget", &gameObject()));
  // Independent of the tween's completion, so it falls within the growth, 0.2 s after the 0.8 s
  // delay ends.
  Invoke("PlaySound", 1.0f);
}

void TextEffect::Revert() {
  Tween::ScaleTo(gameObject(), TweenArgs::Hash("x", 1.0f, "y", 1.0f, "z", 1.0f, "time", kShrinkSeconds, "delay",
                                               0.0f, "islocal", true, "easetype", "linear"));
  // Counted from the start of the shrink: 0.5 + 0.6 = 1.1 s, which is about 2.4 s after enabling.
  Invoke("FalseThis", kShrinkSeconds + kOffAfterShrink);
}

void TextEffect::PlaySound() {
  if (!GameSettings::sound) return;
  GameObject* holder = GameObject::Find("UpgradeSound");
  AudioSource* source = holder ? holder->GetComponent<AudioSource>() : nullptr;
  if (!source) {
    Log("TextEffect on " + gameObject().path() + ": no audio source on \"UpgradeSound\"");
    return;
  }
  source->Play();
}

void TextEffect::FalseThis() { SetEnabled(false); }
