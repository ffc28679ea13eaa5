#pragma once
// Our software mixer: the sounds that play and the function that mixes them. The device's
// audio thread pulls samples through Mix while the main thread starts and stops voices.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

// One playing sound of a source.
struct Voice {
  std::uint64_t owner = 0;  // the source that started it
  std::string object;       // that source's object path, for tests and logs
  std::shared_ptr<const AudioClip> clip;
  double position = 0;  // in clip samples
  float volume = 1;     // the source's volume, 0..1
  float scale = 1;      // a one-shot's own volume scale
  float pitch = 1;      // playback speed, 0..3 (resampled)
  bool loop = false;
  bool oneShot = false;
  bool paused = false;
  bool done = false;  // a non-looping voice that reached its end; removed by Collect
};

// Mixes the live voices into out: frames of `channels` interleaved floats, the same mono mix
// in every channel, at outRate output samples per second. Each voice advances by its clip rate
// / outRate × pitch per frame, with linear interpolation; the sum is clipped to [-1, 1].
// Non-looping voices that run out are marked done. Paused and done voices add nothing.
void MixVoices(std::vector<Voice>& voices, std::span<float> out, int channels, int outRate);
// Advances the live voices by seconds as MixVoices would, without output.
void SkipVoices(std::vector<Voice>& voices, double seconds);

// The voices behind a lock; every function may be called from any thread.
class Mixer {
 public:
  // While paused (the listener's pause), Mix gives silence and nothing advances.
  void Mix(std::span<float> out, int channels, int outRate);
  void Skip(double seconds);
  void SetListenerPaused(bool paused);
  bool listenerPaused() const;

  void Start(Voice voice);
  // Removes owner's main voice, and its one-shots too when withOneShots.
  void Remove(std::uint64_t owner, bool withOneShots);
  // Runs edit on each of owner's voices (main ones only when mainOnly) under the lock.
  void Edit(std::uint64_t owner, bool mainOnly, const std::function<void(Voice&)>& edit);
  // True while one of owner's voices is neither paused nor done.
  bool Playing(std::uint64_t owner) const;
  // Seconds into owner's main voice, or 0 when it has none.
  double MainSeconds(std::uint64_t owner) const;
  // Drops done voices; the main thread calls it once per frame.
  void Collect();
  // A copy of every voice, done ones included until Collect.
  std::vector<Voice> Snapshot() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  bool listenerPaused_ = false;
};

}  // namespace engine
