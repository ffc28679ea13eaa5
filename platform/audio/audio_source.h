#pragma once
// Plays a clip on its object: one main sound (Play) and any number of one-shots over it.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace engine {

class AudioSource final : public Behaviour {
 public:
  AudioSource();

  std::shared_ptr<const AudioClip> clip() const { return clip_; }
  // The clip of the next Play; a playing sound keeps its own.
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  // 0..1, applied at once to the sounds playing (one-shots keep their own scale on top).
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  // Playback speed 0..3 (1 = as recorded), applied at once; it changes the tone too.
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  // Plays the clip each time the source becomes enabled on an active object.
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the clip from its beginning (a paused source resumes instead). Needs the source
  // enabled on an active object and a clip, else one log line and nothing.
  void Play();
  // Ends the main sound and the one-shots.
  void Stop();
  // Holds every sound of this source where it is, until Play or UnPause.
  void Pause();
  void UnPause();
  // Plays clip once over whatever plays, at volume × volumeScale, unaffected by SetClip and loop.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // A sound of this source plays: started, not paused and not finished. The listener's pause
  // does not change it (the sound is held, not stopped).
  bool isPlaying() const;
  // Seconds into the main sound's clip; 0 without one.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Startable(const std::shared_ptr<const AudioClip>& clip, const char* what) const;

  const std::uint64_t id_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool paused_ = false;
};

}  // namespace engine
