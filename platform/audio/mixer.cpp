/*
 * Mixes a list of voices into an output block, or moves them on by elapsed time without reading
 * samples. Both paths count positions in samples of the clip and only mark a finished voice done;
 * Collect drops it later. The Mixer methods hold one mutex around the list and the listener's
 * pause, so mixing and control calls cannot overlap.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Live(const Voice& v) { return !v.paused && !v.done && v.clip; }

}  // namespace

void MixVoices(std::vector<Voice>& voices, std::span<float> out, int channels, int outRate) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (channels < 1 || outRate < 1) return;
  const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
  for (Voice& v : voices) {
    if (!Live(v)) continue;
    const std::vector<float>& s = v.clip->samples();
    const std::size_t n = s.size();
    const double end = static_cast<double>(n);
    if (n == 0) {
      v.done = true;
      continue;
    }
    // Clip samples to advance per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output
    // moves 0.5, so every second frame is interpolated halfway.
    const double step = static_cast<double>(v.clip->frequency()) / outRate * v.pitch;
    const float gain = v.volume * v.scale;
    double pos = v.position;
    for (std::size_t f = 0; f < frames; ++f) {
      if (pos >= end) {
        if (!v.loop) break;
        // fmod keeps the overshoot, so a loop stays in time: position 4.25 in a 4-sample clip
        // becomes 0.25.
        pos = std::fmod(pos, end);
      }
      const auto i = static_cast<std::size_t>(pos);
      const float frac = static_cast<float>(pos - static_cast<double>(i));
      const float a = s[i];
      // The last sample blends into the first when looping and holds its value otherwise, so
      // nothing is read past the end.
      const float b = i + 1 < n ? s[i + 1] : (v.loop ? s[0] : a);
      const float value = (a + (b - a) * frac) * gain;
      for (int c = 0; c < channels; ++c)
        out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] += value;
      pos += step;
    }
    if (pos >= end) {
      if (v.loop) {
        pos = std::fmod(pos, end);
      } else {
        v.done = true;
      }
    }
    v.position = pos;
  }
  // Clamped only after all voices are added: two at 0.8 sum to 1.6.
  for (float& x : out) x = std::clamp(x, -1.0f, 1.0f);
}

void SkipVoices(std::vector<Voice>& voices, double seconds) {
  // Written as a negation so that NaN is turned away too.
  if (!(seconds > 0)) return;
  for (Voice& v : voices) {
    if (!Live(v)) continue;
    // The stored count, unlike samples(), does not make a deferred clip's data.
    const double end = static_cast<double>(v.clip->sampleCount());
    v.position += seconds * v.clip->frequency() * v.pitch;
    if (v.position < end) continue;
    // An empty looping clip is marked done, since fmod by 0 would give NaN.
    if (v.loop && end > 0) {
      v.position = std::fmod(v.position, end);
    } else {
      v.done = true;
    }
  }
}

void Mixer::Mix(std::span<float> out, int channels, int outRate) {
  std::lock_guard lock(mutex_);
  if (listenerPaused_) {
    std::fill(out.begin(), out.end(), 0.0f);
    return;
  }
  MixVoices(voices_, out, channels, outRate);
}

void Mixer::Skip(double seconds) {
  std::lock_guard lock(mutex_);
  if (!listenerPaused_) SkipVoices(voices_, seconds);
}

void Mixer::SetListenerPaused(bool paused) {
  std::lock_guard lock(mutex_);
  listenerPaused_ = paused;
}

bool Mixer::listenerPaused() const {
  std::lock_guard lock(mutex_);
  return listenerPaused_;
}

void Mixer::Start(Voice voice) {
  std::lock_guard lock(mutex_);
  voices_.push_back(std::move(voice));
}

void Mixer::Remove(std::uint64_t owner, bool withOneShots) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner && (withOneShots || !v.oneShot); });
}

// edit runs with the mutex held, so a slow one delays Mix.
void Mixer::Edit(std::uint64_t owner, bool mainOnly, const std::function<void(Voice&)>& edit) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.owner == owner && (!mainOnly || !v.oneShot)) edit(v);
  }
}

bool Mixer::Playing(std::uint64_t owner) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner == owner && Live(v); });
}

double Mixer::MainSeconds(std::uint64_t owner) const {
  std::lock_guard lock(mutex_);
  for (const Voice& v : voices_) {
    if (v.owner == owner && !v.oneShot && v.clip) {
      // A finished voice not yet collected reads as the full length, however far its position
      // overshot.
      return v.done ? v.clip->length() : v.position / v.clip->frequency();
    }
  }
  return 0;
}

void Mixer::Collect() {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

std::vector<Voice> Mixer::Snapshot() const {
  std::lock_guard lock(mutex_);
  return voices_;
}

}  // namespace engine
