/*
 * Checks the sample arithmetic of mixing by feeding clips whose values reveal what was read.
 * Constant clips show gain and summing; ramps show position, since each sample encodes its own
 * index. MixVoices writes output and moves the voices on, SkipVoices moves them without output,
 * and Mixer adds a listener pause over its own voices. Clips and output mostly run at 1000 Hz, so
 * one frame reads one sample and positions can be worked out by hand.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Constant(float value, std::size_t samples, int rate = 1000) {
  return AudioClip::FromFloat("constant", rate, std::vector<float>(samples, value));
}

// Sample i holds i / 1000: what comes out tells how far each output frame read.
std::shared_ptr<const AudioClip> Ramp(std::size_t samples, int rate = 1000) {
  std::vector<float> s(samples);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i) / 1000.0f;
  return AudioClip::FromFloat("ramp", rate, std::move(s));
}

Voice Of(std::shared_ptr<const AudioClip> clip, float volume = 1, float pitch = 1, bool loop = false) {
  Voice v;
  v.clip = std::move(clip);
  v.volume = volume;
  v.pitch = pitch;
  v.loop = loop;
  return v;
}

TEST(MixVoices, VolumesScaleAndSumAndTheSumIsClipped) {
  struct Case {
    const char* what;
    std::vector<Voice> voices;
    float expected;
  };
  // Clip value, volume and one-shot scale multiply: 0.8 * 0.5 * 0.5 = 0.2.
  Voice oneShot = Of(Constant(0.8f, 100), 0.5f);
  oneShot.scale = 0.5f;
  Voice paused = Of(Constant(0.5f, 100));
  paused.paused = true;
  const std::vector<Case> cases = {
      {"volume", {Of(Constant(0.5f, 100), 0.5f)}, 0.25f},
      {"two sources sum", {Of(Constant(0.3f, 100)), Of(Constant(0.2f, 100))}, 0.5f},
      {"loud sum clips high", {Of(Constant(0.8f, 100)), Of(Constant(0.8f, 100))}, 1.0f},
      {"loud sum clips low", {Of(Constant(-0.9f, 100)), Of(Constant(-0.7f, 100))}, -1.0f},
      {"one-shot scale on top of volume", {oneShot}, 0.2f},
      {"paused adds nothing", {paused, Of(Constant(0.1f, 100))}, 0.1f},
  };
  // Copied on purpose: cases is const, and mixing advances the voices it is given.
  for (Case c : cases) {
    std::vector<float> out(2 * 50, 7.0f);  // stereo; stale values must not leak through
    MixVoices(c.voices, out, 2, 1000);
    for (float x : out) ASSERT_FLOAT_EQ(x, c.expected) << c.what;
  }
}

TEST(MixVoices, PitchAndRateResampleWithInterpolation) {
  struct Case {
    float pitch;
    int clipRate;
    float perFrame;  // clip samples read per output frame
  };
  // Samples per frame are pitch * clip rate / output rate, so the last case gives 1.5 * 2000 /
  // 1000 = 3. At half a sample per frame, frame 1 falls between samples 0 and 1 and must read
  // 0.0005.
  for (Case c : {Case{1, 1000, 1}, Case{2, 1000, 2}, Case{0.5f, 1000, 0.5f}, Case{1, 500, 0.5f}, Case{1.5f, 2000, 3}}) {
    std::vector<Voice> voices = {Of(Ramp(1000, c.clipRate), 1, c.pitch)};
    std::vector<float> out(100);
    MixVoices(voices, out, 1, 1000);
    for (std::size_t f = 0; f < out.size(); ++f) {
      ASSERT_NEAR(out[f], f * c.perFrame / 1000.0f, 1e-5f)
          << "pitch " << c.pitch << " rate " << c.clipRate << " frame " << f;
    }
    // Position counts clip samples, not output frames or seconds: 300 after 100 frames at three
    // per frame.
    EXPECT_NEAR(voices[0].position, 100 * c.perFrame, 1e-9);
  }
}

TEST(MixVoices, AClipThatEndsIsDoneAndALoopWraps) {
  std::vector<Voice> voices = {Of(Ramp(10)), Of(Ramp(10), 1, 1, true)};
  std::vector<float> once(25), looped(25);
  std::vector<Voice> first = {voices[0]}, second = {voices[1]};
  MixVoices(first, once, 1, 1000);
  MixVoices(second, looped, 1, 1000);
  EXPECT_TRUE(first[0].done);
  EXPECT_FALSE(second[0].done);
  EXPECT_FLOAT_EQ(once[9], 0.009f);
  EXPECT_FLOAT_EQ(once[10], 0.0f);
  EXPECT_FLOAT_EQ(looped[10], 0.0f);  // sample 0 again
  EXPECT_FLOAT_EQ(looped[13], 0.003f);
  // 25 frames over 10 samples wrap twice and leave 5.
  EXPECT_NEAR(second[0].position, 5, 1e-9);

  // A loop over no samples has nowhere to wrap to, so it must finish in spite of its loop flag.
  std::vector<Voice> empty = {Of(AudioClip::FromFloat("empty", 1000, {}), 1, 1, true)};
  MixVoices(empty, once, 1, 1000);
  EXPECT_TRUE(empty[0].done);
}

TEST(SkipVoices, KeepsTimeOfADeferredClipWithoutMakingItsSamples) {
  int made = 0;
  auto clip = AudioClip::Deferred("later", 1000, 10, [&made] {
    ++made;
    return std::vector<float>(10, 0.5f);
  });
  EXPECT_FLOAT_EQ(clip->length(), 0.01f);
  std::vector<Voice> voices = {Of(clip), Of(clip, 1, 1, true)};
  // 0.015 s is 15 samples of a 10-sample clip: the one-shot is done, the loop stands at 5, and the
  // rate and count given to Deferred suffice for both.
  SkipVoices(voices, 0.015);
  EXPECT_TRUE(voices[0].done);
  EXPECT_NEAR(voices[1].position, 5, 1e-9);
  EXPECT_EQ(made, 0);

  std::vector<float> out(4);
  // Only now are sample values needed. They are made once and kept, as the later samples() call
  // shows.
  MixVoices(voices, out, 1, 1000);
  EXPECT_EQ(made, 1);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_EQ(clip->samples().size(), 10u);
  EXPECT_EQ(made, 1);
}

TEST(Mixer, ListenerPauseGivesSilenceAndHoldsEveryVoice) {
  Mixer mixer;
  mixer.Start(Of(Constant(0.5f, 1000)));
  mixer.SetListenerPaused(true);
  // Filled with ones, so silence has to be written and not just left alone.
  std::vector<float> out(64, 1.0f);
  mixer.Mix(out, 1, 1000);
  mixer.Skip(0.25);
  for (float x : out) ASSERT_EQ(x, 0.0f);
  EXPECT_EQ(mixer.Snapshot()[0].position, 0.0);

  mixer.SetListenerPaused(false);
  mixer.Mix(out, 1, 1000);
  mixer.Skip(0.25);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  // 64 mixed frames plus 0.25 s at 1000 Hz make 314 samples; the paused Mix and Skip added
  // nothing.
  EXPECT_NEAR(mixer.Snapshot()[0].position, 64 + 250, 1e-9);
}

}  // namespace
}  // namespace engine
