/*
 * Turns a source's settings and calls into voices in the mixer, which are found again by the
 * source's id. The source keeps its own volume, pitch, loop and pause state and copies what
 * applies into each voice it starts. Later changes go to voices already in the mixer through
 * Mixer::Edit, under its lock. Without a running engine the setters still store their values, and
 * the next Play uses them.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

// Ids start at 1, so a Voice left at its default owner 0 belongs to no source.
std::uint64_t NextSourceId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

AudioSystem* Running() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? &engine->Service<AudioSystem>() : nullptr;
}

// A non-finite value gives the fallback: SetVolume(1.7) stores 1, while SetVolume(NaN) keeps the
// volume as it was.
float Clamped(float value, float lo, float hi, float fallback) {
  return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

}  // namespace

AudioSource::AudioSource() : id_(NextSourceId()) {}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamped(volume, 0.0f, 1.0f, volume_);
  if (AudioSystem* audio = Running())
    audio->mixer().Edit(id_, false, [v = volume_](Voice& voice) { voice.volume = v; });
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = Clamped(pitch, 0.0f, 3.0f, pitch_);
  if (AudioSystem* audio = Running()) audio->mixer().Edit(id_, false, [p = pitch_](Voice& voice) { voice.pitch = p; });
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  // Main voice only, so a one-shot never starts looping.
  if (AudioSystem* audio = Running()) audio->mixer().Edit(id_, true, [loop](Voice& voice) { voice.loop = loop; });
}

bool AudioSource::Startable(const std::shared_ptr<const AudioClip>& clip, const char* what) const {
  if (!isActiveAndEnabled()) {
    Log(std::string(what) + " on a disabled or inactive audio source: " + gameObject().path());
    return false;
  }
  if (!clip) {
    Log(std::string(what) + " without a clip: " + gameObject().path());
    return false;
  }
  return true;
}

void AudioSource::Play() {
  AudioSystem* audio = Running();
  if (audio && paused_) {
    UnPause();
    bool held = false;
    // The edit changes nothing; it only finds out whether a main voice was there to resume. If
    // just one-shots were paused, Play goes on and starts the clip.
    audio->mixer().Edit(id_, true, [&held](Voice&) { held = true; });
    if (held) return;
  }
  if (!audio || !Startable(clip_, "Play")) return;
  // Removing the old main voice first keeps one per source; the one-shots play on.
  audio->mixer().Remove(id_, false);
  Voice voice;
  voice.owner = id_;
  voice.object = gameObject().path();
  voice.clip = clip_;
  voice.volume = volume_;
  voice.pitch = pitch_;
  voice.loop = loop_;
  audio->Start(std::move(voice));
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  AudioSystem* audio = Running();
  if (!audio || !Startable(clip, "PlayOneShot")) return;
  Voice voice;
  voice.owner = id_;
  voice.object = gameObject().path();
  voice.clip = std::move(clip);
  voice.volume = volume_;
  voice.scale = Clamped(volumeScale, 0.0f, 1.0f, 1.0f);
  voice.pitch = pitch_;
  voice.oneShot = true;
  // A one-shot started on a paused source waits with the others until UnPause.
  voice.paused = paused_;
  audio->Start(std::move(voice));
}

void AudioSource::Stop() {
  paused_ = false;
  if (Engine* engine = Engine::CurrentOrNull()) {
    // FindService, as there is nothing to remove when no audio system exists yet.
    if (AudioSystem* audio = engine->FindService<AudioSystem>()) audio->mixer().Remove(id_, true);
  }
}

void AudioSource::Pause() {
  paused_ = true;
  if (AudioSystem* audio = Running()) audio->mixer().Edit(id_, false, [](Voice& voice) { voice.paused = true; });
}

void AudioSource::UnPause() {
  paused_ = false;
  if (AudioSystem* audio = Running()) audio->mixer().Edit(id_, false, [](Voice& voice) { voice.paused = false; });
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = Running();
  return audio && audio->mixer().Playing(id_);
}

float AudioSource::time() const {
  AudioSystem* audio = Running();
  return audio ? static_cast<float>(audio->mixer().MainSeconds(id_)) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

// Stop also clears the pause, so a source enabled again starts afresh.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
