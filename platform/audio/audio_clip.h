#pragma once
// A sound: mono samples at a sample rate, shared by every source that plays it.
#include <cstdint>
#include <memory>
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

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }  // samples per second
  // The samples; they never change and live as long as the clip.
  const std::vector<float>& samples() const { return samples_; }
  // Seconds.
  float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

}  // namespace engine
