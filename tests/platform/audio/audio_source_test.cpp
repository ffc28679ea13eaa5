/*
 * Checks AudioSource against the AudioSystem that plays for it, mostly on the null device, where
 * running the engine moves the sounds forward. Tests build a source, call its controls, let time
 * pass and then read the source, the list of playing sounds or a freshly mixed buffer. Mixing also
 * moves the playing sounds on, so a test that calls Mix has to count that time as well. Clips are
 * a constant 0.5, which makes the expected mix a plain sum of volumes.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

// Half a second of a constant level, at 1000 samples per second.
std::shared_ptr<const AudioClip> Beep(const char* name = "beep", float seconds = 0.5f) {
  return AudioClip::FromFloat(name, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.5f));
}

class AudioSourceTest : public testing::Test {
 protected:
  // The component is added and set up inside one Build, so the clip and the play-on-awake flag are
  // in place by the time the source wakes; a source made with the flag is already playing on
  // return.
  AudioSource& Source(const char* objectName, std::shared_ptr<const AudioClip> clip, bool playOnAwake = false) {
    AudioSource* source = nullptr;
    engine.Build([&] {
      source = &GameObject::Create(objectName).AddComponent<AudioSource>();
      source->SetClip(std::move(clip));
      source->SetPlayOnAwake(playOnAwake);
    });
    return *source;
  }
  // Mono at the clips' own rate, so one output frame reads one clip sample: the default 32 frames
  // move each playing sound on by 0.032 s at pitch 1.
  std::vector<float> Mix(int frames = 32) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    audio.mixer().Mix(out, 1, 1000);
    return out;
  }

  Engine engine;
  // Relies on engine being declared above it, since its initializer asks the engine for the
  // service.
  AudioSystem& audio = engine.Service<AudioSystem>();
};

TEST_F(AudioSourceTest, PlaysOnTheNullDeviceForItsLengthInRealTime) {
  EXPECT_EQ(audio.device().name(), "null");
  AudioSource& horn = Source("Horn", Beep());
  horn.Play();
  EXPECT_TRUE(horn.isPlaying());
  engine.SetTimeScale(0);  // a paused race: sound still runs on real time
  engine.RunFor(0.25);
  EXPECT_NEAR(horn.time(), 0.25f, 0.01f);
  EXPECT_TRUE(horn.isPlaying());
  engine.RunFor(0.3);
  EXPECT_FALSE(horn.isPlaying());
  EXPECT_TRUE(audio.Playing().empty());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopAndPlayRestarts) {
  AudioSource& music = Source("BgSound", Beep());
  music.SetLoop(true);
  music.Play();
  engine.RunFor(1.2);
  ASSERT_TRUE(music.isPlaying());
  // 1.2 s of a 0.5 s loop is two full passes plus 0.2 s: time() is the place in the clip, not the
  // total played.
  EXPECT_NEAR(music.time(), 0.2f, 0.02f);
  music.Play();
  EXPECT_EQ(music.time(), 0.0f);
  ASSERT_EQ(audio.Playing().size(), 1u);
  EXPECT_EQ(audio.Playing()[0].object, "BgSound");

  music.SetLoop(false);  // the sound playing now ends at its clip's end
  engine.RunFor(0.6);
  EXPECT_FALSE(music.isPlaying());

  music.SetLoop(true);
  music.Play();
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(audio.Playing().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
  AudioSource& siren = Source("Siren", Beep(), true);
  AudioSource& quiet = Source("Quiet", Beep(), false);
  EXPECT_TRUE(siren.isPlaying());
  EXPECT_FALSE(quiet.isPlaying());
  engine.RunFor(0.2);

  siren.gameObject().SetActive(false);
  EXPECT_FALSE(siren.isPlaying());
  siren.gameObject().SetActive(true);
  EXPECT_TRUE(siren.isPlaying());
  // Becoming active again starts the clip from the beginning; the 0.2 s played before are not
  // resumed, unlike after Pause.
  EXPECT_EQ(siren.time(), 0.0f);

  siren.SetEnabled(false);
  EXPECT_FALSE(siren.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsAndPlayResumes) {
  AudioSource& engineSound = Source("Engine", Beep());
  engineSound.Play();
  engine.RunFor(0.1);
  engineSound.Pause();
  EXPECT_FALSE(engineSound.isPlaying());
  engine.RunFor(1.0);
  // Paused looks the same as stopped to isPlaying, but the place in the clip is kept for the next
  // Play.
  EXPECT_NEAR(engineSound.time(), 0.1f, 0.01f);
  engineSound.Play();
  EXPECT_TRUE(engineSound.isPlaying());
  EXPECT_NEAR(engineSound.time(), 0.1f, 0.01f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainSoundAndStopWithIt) {
  AudioSource& bike = Source("Bike", Beep("engine", 10));
  bike.SetVolume(0.5f);
  bike.Play();
  bike.PlayOneShot(Beep("kick", 0.1f));
  bike.PlayOneShot(Beep("kick", 0.1f), 0.5f);
  // One-shots are scaled by the source's volume and then by their own: 0.25 for the engine, 0.25
  // for the first kick and 0.125 for the second, 0.625 in all.
  EXPECT_FLOAT_EQ(Mix()[0], 0.5f * 0.5f + 0.5f * 0.5f + 0.5f * 0.5f * 0.5f);
  bike.SetVolume(1.0f);
  // The new volume also reaches one-shots that have already started.
  EXPECT_FLOAT_EQ(Mix()[0], 1.0f);  // 0.5 + 0.5 + 0.25, clipped

  engine.RunFor(0.2);
  EXPECT_EQ(audio.Playing().size(), 1u);  // the kicks are over
  bike.Stop();
  EXPECT_FALSE(bike.isPlaying());

  // Play and a one-shot are both running when Stop is called, so the empty list shows that it ends
  // the two together.
  bike.Play();
  bike.PlayOneShot(Beep("kick", 0.1f));
  bike.Stop();
  EXPECT_TRUE(audio.Playing().empty());
}

TEST_F(AudioSourceTest, ListenerPauseSilencesEverySoundWhileTimeGoesOn) {
  EXPECT_FALSE(AudioListener::pause());  // every engine starts unpaused
  AudioSource& music = Source("BgSound", Beep("music", 5));
  music.Play();
  engine.RunFor(0.5);

  AudioListener::SetPause(true);
  EXPECT_TRUE(audio.listenerPaused());
  AudioSource& late = Source("LoseSound", Beep("lose"));
  late.Play();  // waits for the unpause too
  const double before = engine.time();
  engine.RunFor(2.0);
  EXPECT_NEAR(engine.time() - before, 2.0, 1e-6);
  EXPECT_NEAR(music.time(), 0.5f, 0.02f);
  EXPECT_EQ(late.time(), 0.0f);
  EXPECT_TRUE(music.isPlaying());  // held, not stopped
  for (float x : Mix()) ASSERT_EQ(x, 0.0f);

  AudioListener::SetPause(false);
  // Two sounds at 0.5 add up to 1.0, so the one started during the pause is heard from the first
  // frame after it.
  EXPECT_FLOAT_EQ(Mix()[0], 1.0f);
  engine.RunFor(0.25);
  // The Mix above took 0.032 s too, so the music stands near 0.782 s; the tolerance is wide enough
  // to cover that.
  EXPECT_NEAR(music.time(), 0.75f, 0.05f);
  EXPECT_TRUE(late.isPlaying());
}

TEST_F(AudioSourceTest, RefusesToPlayWithoutAClipOrWhileDisabled) {
  AudioSource& empty = Source("Empty", nullptr);
  AudioSource& off = Source("Off", Beep());
  off.SetEnabled(false);
  LogCapture log;
  empty.Play();
  empty.PlayOneShot(nullptr);
  off.Play();
  off.PlayOneShot(Beep());
  EXPECT_TRUE(audio.Playing().empty());
  // Play with no clip set and PlayOneShot(nullptr) give the same message, one each.
  EXPECT_EQ(log.Count("without a clip: Empty"), 2) << log.text();
  EXPECT_EQ(log.Count("disabled or inactive audio source: Off"), 2) << log.text();
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClampedAndApplyToWhatPlays) {
  AudioSource& s = Source("S", Beep("s", 10));
  s.Play();
  s.SetVolume(3);
  s.SetPitch(-1);
  EXPECT_EQ(s.volume(), 1.0f);
  EXPECT_EQ(s.pitch(), 0.0f);
  // NaN compares false with every number, so a plain range check could let it through; here it has
  // to end as 0.
  s.SetPitch(std::nanf(""));
  EXPECT_EQ(s.pitch(), 0.0f);
  s.SetPitch(2);
  engine.RunFor(0.5);
  // Half a second at pitch 2 covers one second of the clip.
  EXPECT_NEAR(s.time(), 1.0f, 0.02f);
  ASSERT_EQ(audio.Playing().size(), 1u);
  EXPECT_EQ(audio.Playing()[0].volume, 1.0f);
}

TEST_F(AudioSourceTest, EverySoundStartedIsTraced) {
  const auto path = std::filesystem::temp_directory_path() / ("audio_trace_" + std::to_string(::getpid()) + ".jsonl");
  engine.SetTrace(Trace::Open(path));
  Source("Horn", Beep("horn")).Play();
  // This source has no clip of its own: a one-shot brings its clip along and is traced under the
  // source's object.
  Source("Player", nullptr).PlayOneShot(Beep("kick"));
  Source("Silent", nullptr).Play();  // nothing starts, nothing is traced
  engine.SetTrace(nullptr);
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("ev":"sound","object":"Horn","clip":"horn")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("ev":"sound","object":"Player","clip":"kick")"), std::string::npos) << lines[1];
}

TEST(AudioSourceLifetime, ASourceDestroyedWhilePlayingLeavesNothingBehind) {
  Engine engine;
  AudioSystem& audio = engine.Service<AudioSystem>();
  GameObject& object = GameObject::Create("Crash");
  AudioSource& source = object.AddComponent<AudioSource>();
  source.SetClip(Beep());
  source.SetLoop(true);
  source.Play();
  Destroy(object);
  // Checked before a frame has run: the looping sound must be gone as soon as Destroy returns. The
  // frames after it would show any later use of the source.
  EXPECT_TRUE(audio.Playing().empty());
  engine.RunFrames(3);
}

}  // namespace
}  // namespace engine
