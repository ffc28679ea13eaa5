/*
 * Checks the synthesized sounds by measuring their samples instead of comparing them with stored
 * audio. The measures are loudness, peak, the step across a loop's seam and the strength of single
 * frequencies.
 */
#include "platform/audio/synth_clips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace engine {
namespace {

TEST(SynthClips, EverySoundIsAudibleBoundedAndTheSameEachTime) {
  std::set<std::string> names;
  for (SynthSound sound : kAllSynthSounds) {
    auto clip = Synthesize(sound);
    const std::string name(ToString(sound));
    ASSERT_NE(clip, nullptr);
    names.insert(clip->name());
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.02f) << name;
    EXPECT_LT(clip->length(), 3.0f) << name;
    const std::size_t known = clip->sampleCount();  // before any sample is made
    EXPECT_EQ(clip->samples().size(), known) << name;
    double energy = 0;
    float peak = 0;
    for (float s : clip->samples()) {
      energy += static_cast<double>(s) * s;
      peak = std::max(peak, std::fabs(s));
    }
    // Root mean square: a clip with one loud peak and near silence elsewhere would pass the peak
    // check but fail here.
    EXPECT_GT(std::sqrt(energy / clip->samples().size()), 0.05) << name;
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(peak, 0.5f) << name;
    // Synthesizing again must give identical samples, so any noise in a sound has to be
    // repeatable.
    EXPECT_EQ(Synthesize(sound)->samples(), clip->samples()) << name;
  }
  // The set drops duplicates, so two sounds sharing a name would make it smaller.
  EXPECT_EQ(names.size(), std::size(kAllSynthSounds));
}

TEST(SynthClips, LoopingSoundsJoinWithoutAClick) {
  for (SynthSound sound : {SynthSound::Engine, SynthSound::Siren}) {
    const auto clip = Synthesize(sound);
    const std::vector<float>& s = clip->samples();
    float steepest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
    // On looping, the last sample is followed by the first. That step may be no larger than the
    // steepest one inside the clip.
    EXPECT_LE(std::fabs(s.front() - s.back()), steepest) << ToString(sound);
  }
}

TEST(SynthClips, TheEngineIsRichInHarmonics) {
  // Energy at the 2nd to 6th multiples of the 55 Hz fundamental, by correlation over the clip.
  auto clip = Synthesize(SynthSound::Engine);
  const auto& s = clip->samples();
  // Correlates with both cosine and sine, so phase does not matter. A sine of amplitude A over
  // many cycles sums to about A * size / 2, hence the factor 2 / size.
  auto amplitude = [&](double hz) {
    double re = 0, im = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double a = 6.283185307179586 * hz * static_cast<double>(i) / clip->frequency();
      re += s[i] * std::cos(a);
      im += s[i] * std::sin(a);
    }
    return 2 * std::hypot(re, im) / s.size();
  };
  const double fundamental = amplitude(55);
  for (int k = 2; k <= 6; ++k) EXPECT_GT(amplitude(55.0 * k), fundamental * 0.05) << "harmonic " << k;
  // 80 Hz lies between the multiples 55 and 110, where a harmonic tone has little energy but
  // broadband noise would show.
  EXPECT_LT(amplitude(80), fundamental * 0.05);  // and not noise
}

}  // namespace
}  // namespace engine
