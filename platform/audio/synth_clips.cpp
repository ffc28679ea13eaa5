#include "platform/audio/synth_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;
constexpr double kHornSeconds = 0.6;

// Our own noise: the same numbers on every machine and library.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  std::uint32_t state_;
};

std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

double Seconds(std::size_t i) { return static_cast<double>(i) / kRate; }

// Linear fade in over attack and out over release, within a note of the given length.
double Envelope(double t, double length, double attack, double release) {
  if (t < 0 || t >= length) return 0;
  double e = 1;
  if (t < attack) e = t / attack;
  if (t > length - release) e = std::min(e, (length - t) / release);
  return e;
}

// Odd harmonics 1/k: a soft square wave, as horns and buzzers sound.
double Square(double phase, int harmonics) {
  double v = 0;
  for (int k = 1; k <= harmonics; k += 2) v += std::sin(phase * k) / k;
  return v;
}

// Adds a note of frequency hz (with a few harmonics) starting at `at` seconds.
void AddNote(std::vector<float>& out, double at, double length, double hz, double gain, int harmonics) {
  const auto first = static_cast<std::size_t>(at * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = Seconds(i);
    double v = 0;
    for (int k = 1; k <= harmonics; ++k) v += std::sin(kTau * hz * k * t) / (k * k);
    out[first + i] += static_cast<float>(gain * v * Envelope(t, length, 0.01, length * 0.5));
  }
}

// Scales to the given peak, so that every sound sits at a known loudness.
void Peak(std::vector<float>& s, double peak) {
  float top = 0;
  for (float x : s) top = std::max(top, std::fabs(x));
  if (top > 0) {
    for (float& x : s) x = static_cast<float>(x * peak / top);
  }
}

void Click(std::vector<float>& s) {
  Noise noise(7);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    s[i] = static_cast<float>(std::exp(-t * 250) * (std::sin(kTau * 2000 * t) + 0.3 * noise.Next()));
  }
  Peak(s, 0.8);
}

// Whole hertz over one second: every partial ends where it began, so the loop has no seam.
void EngineHum(std::vector<float>& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    double v = 0;
    for (int k = 1; k <= 16; ++k) v += std::sin(kTau * 55 * k * t + k * 0.7) / (k % 2 ? k : 2.0 * k);
    const double firing = 0.75 + 0.25 * std::sin(kTau * 27 * t);  // the beat of the cylinders
    s[i] = static_cast<float>(v * firing);
  }
  Peak(s, 0.7);
}

void Horn(std::vector<float>& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double v = Square(kTau * 415 * t, 9) + Square(kTau * 523 * t, 9);
    s[i] = static_cast<float>(v * Envelope(t, kHornSeconds, 0.02, 0.08));
  }
  Peak(s, 0.8);
}

// Notes `step` seconds apart, each sounding one and a half steps, the last `last` seconds.
struct Tune {
  std::initializer_list<double> hz;
  double step;
  double last;
  int harmonics;
  double seconds() const { return step * (hz.size() - 1) + last; }
};
constexpr Tune kWin{{523.25, 659.25, 783.99, 1046.5}, 0.12, 0.5, 4};
constexpr Tune kLose{{392.0, 369.99, 349.23, 329.63}, 0.28, 0.7, 3};
constexpr Tune kJingle{{1046.5, 1318.5, 1568.0, 2093.0, 1568.0, 2093.0}, 0.07, 0.45, 2};

void Notes(std::vector<float>& s, const Tune& tune) {
  double at = 0;
  std::size_t n = 0;
  for (double f : tune.hz) {
    const bool final = ++n == tune.hz.size();
    AddNote(s, at, final ? tune.last : tune.step * 1.5, f, 1.0, tune.harmonics);
    at += tune.step;
  }
  Peak(s, 0.8);
}

void Kick(std::vector<float>& s) {
  Noise noise(11);
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    phase += kTau * (50 + 110 * std::exp(-t * 20)) / kRate;  // the thump drops in pitch
    s[i] = static_cast<float>(std::exp(-t * 14) * std::sin(phase) + 0.4 * std::exp(-t * 40) * noise.Next());
  }
  Peak(s, 0.9);
}

void Crash(std::vector<float>& s) {
  Noise noise(23);
  double low = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    low += 0.15 * (noise.Next() - low);  // a darker rumble under the hiss
    const double ring = std::sin(kTau * 740 * t) + 0.6 * std::sin(kTau * 1187 * t) + 0.4 * std::sin(kTau * 1913 * t);
    s[i] = static_cast<float>(std::exp(-t * 3.5) * (0.7 * low + 0.3 * noise.Next()) + 0.25 * std::exp(-t * 5) * ring);
  }
  Peak(s, 0.9);
}

// A wail rising and falling between 650 and 1150 Hz once a second. Its mean frequency is 900 Hz,
// so each second holds whole cycles and the loop has no seam.
void Siren(std::vector<float>& s) {
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double cycle = std::fmod(t, 1.0);
    const double sweep = cycle < 0.5 ? cycle * 2 : 2 - cycle * 2;
    s[i] = static_cast<float>(Square(phase, 5));
    phase = std::fmod(phase + kTau * (650 + 500 * sweep) / kRate, kTau);
  }
  Peak(s, 0.7);
}

double Seconds(SynthSound sound) {
  switch (sound) {
    case SynthSound::Click: return 0.03;
    case SynthSound::Engine: return 1.0;
    case SynthSound::Horn: return kHornSeconds;
    case SynthSound::Win: return kWin.seconds();
    case SynthSound::Lose: return kLose.seconds();
    case SynthSound::Kick: return 0.25;
    case SynthSound::Crash: return 1.2;
    case SynthSound::Siren: return 2.0;
    case SynthSound::Jingle: return kJingle.seconds();
  }
  return 0;
}

std::vector<float> Samples(SynthSound sound) {
  std::vector<float> s(SampleCount(Seconds(sound)), 0.0f);
  switch (sound) {
    case SynthSound::Click: Click(s); break;
    case SynthSound::Engine: EngineHum(s); break;
    case SynthSound::Horn: Horn(s); break;
    case SynthSound::Win: Notes(s, kWin); break;
    case SynthSound::Lose: Notes(s, kLose); break;
    case SynthSound::Kick: Kick(s); break;
    case SynthSound::Crash: Crash(s); break;
    case SynthSound::Siren: Siren(s); break;
    case SynthSound::Jingle: Notes(s, kJingle); break;
  }
  return s;
}

}  // namespace

std::string_view ToString(SynthSound sound) {
  switch (sound) {
    case SynthSound::Click: return "click";
    case SynthSound::Engine: return "engine";
    case SynthSound::Horn: return "horn";
    case SynthSound::Win: return "win";
    case SynthSound::Lose: return "lose";
    case SynthSound::Kick: return "kick";
    case SynthSound::Crash: return "crash";
    case SynthSound::Siren: return "siren";
    case SynthSound::Jingle: return "jingle";
  }
  return "?";
}

std::shared_ptr<const AudioClip> Synthesize(SynthSound sound) {
  return AudioClip::Deferred(std::string(ToString(sound)), kRate, SampleCount(Seconds(sound)),
                             [sound] { return Samples(sound); });
}

}  // namespace engine
