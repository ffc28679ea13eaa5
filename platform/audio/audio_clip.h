#pragma once
// A sound: mono samples at a sample rate, shared by every source that plays it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // samples: mono, nominally -1..1; non-finite ones become 0 and the rest are clamped.
  // Throws std::invalid_argument when sampleRate is below 1 (samples per second).
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  // 16-bit PCM, scaled to -1..1.
  static std::shared_ptr<const AudioClip> FromInt16(std::string name, int sampleRate,
                                                    const std::vector<std::int16_t>& samples);
  // The constructor's rules, shared.
  static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, std::vector<float> samples);
  // A clip of sampleCount samples that make() gives at their first read, so that a run playing to
  // no device (a headless one) never makes them; its length is known before. make must give
  // exactly sampleCount samples; they follow the constructor's rules.
  static std::shared_ptr<const AudioClip> Deferred(std::string name, int sampleRate, std::size_t sampleCount,
                                                   std::function<std::vector<float>()> make);

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }  // samples per second
  // The samples; they never change and live as long as the clip. Any thread may read them (the
  // first read of a deferred clip makes them).
  const std::vector<float>& samples() const;
  std::size_t sampleCount() const { return sampleCount_; }
  // Seconds.
  float length() const { return static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_); }

 private:
  static std::vector<float> Checked(std::vector<float> samples);

  std::string name_;
  int sampleRate_;
  std::size_t sampleCount_;
  mutable std::once_flag made_;
  mutable std::function<std::vector<float>()> make_;
  mutable std::vector<float> samples_;
};

}  // namespace engine
