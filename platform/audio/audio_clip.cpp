/*
 * Builds sound clips: both factories end in the constructor, which refuses a rate below 1 and
 * brings the samples into range, so the mixer can read them unchecked.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  if (sampleRate_ < 1) throw std::invalid_argument("audio clip \"" + name_ + "\" needs a sample rate of at least 1");
  // The finite test comes first because clamp lets NaN through; infinity becomes 0 too, not full
  // scale.
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate,
                                                      const std::vector<std::int16_t>& samples) {
  std::vector<float> converted(samples.size());
  // -32768 maps to exactly -1 and 32767 to about 0.99997, so the constructor's clamp changes
  // nothing here.
  std::transform(samples.begin(), samples.end(), converted.begin(),
                 [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(converted));
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

}  // namespace engine
