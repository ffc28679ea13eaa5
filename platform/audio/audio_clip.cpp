/*
 * Holds a clip's mono samples, kept finite and within -1..1 whichever way they arrive. The
 * factories all go through the constructor; a deferred clip starts out empty with its count
 * already set, and the first samples() call fills it.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

// sampleCount_ is declared before samples_, so it takes the size before the vector is moved away.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), sampleCount_(samples.size()), samples_(Checked(std::move(samples))) {
  if (sampleRate_ < 1) throw std::invalid_argument("audio clip \"" + name_ + "\" needs a sample rate of at least 1");
}

std::vector<float> AudioClip::Checked(std::vector<float> samples) {
  // std::clamp would let a NaN through, so finiteness is tested first; an infinity becomes 0, not
  // 1.
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  return samples;
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleRate, std::size_t sampleCount,
                                                     std::function<std::vector<float>()> make) {
  auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, std::vector<float>{});
  clip->sampleCount_ = sampleCount;
  clip->make_ = std::move(make);
  return clip;
}

const std::vector<float>& AudioClip::samples() const {
  // Concurrent first readers wait here until one has run make_. The exchange empties make_, so
  // what it captured is not kept.
  std::call_once(made_, [this] {
    if (!make_) return;
    samples_ = Checked(std::exchange(make_, {})());
  });
  return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate,
                                                      const std::vector<std::int16_t>& samples) {
  std::vector<float> converted(samples.size());
  std::transform(samples.begin(), samples.end(), converted.begin(),
                 [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(converted));
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

}  // namespace engine
