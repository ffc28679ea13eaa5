/*
 * Opens audio devices through SDL and checks that sound is pulled without the engine's frames
 * driving it. SDL_AUDIODRIVER selects the driver, so it is set before OpenDevice is called. One
 * test plays a clip and then switches to the null device; the other names a driver that does not
 * exist and expects the dummy one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "tests/support/scoped_env.h"

namespace engine {
namespace {

// Waits (up to two seconds) for the device's own thread to have pulled some sound.
bool PulledBy(const AudioSource& source) {
  // Stops at the first progress, so the full 200 waits of 10 ms are spent only on failure.
  for (int i = 0; i < 200 && source.time() == 0.0f; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return source.time() > 0.0f;
}

TEST(SdlAudioDevice, OpensWithTheDummyDriverAndItsThreadMixes) {
  // Declared before the engine, so the variable is restored only after the engine is destroyed.
  const testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine engine;
  AudioSystem& audio = engine.Service<AudioSystem>();
  LogCapture log;
  EXPECT_EQ(audio.OpenDevice(AudioBackend::Sdl).name(), "sdl/dummy");
  EXPECT_TRUE(log.text().empty()) << log.text();

  AudioSource& source = GameObject::Create("Music").AddComponent<AudioSource>();
  // Five seconds of sound outlast the longest wait, so the source cannot run out during the test.
  source.SetClip(AudioClip::FromFloat("tone", 48000, std::vector<float>(48000 * 5, 0.25f)));
  source.Play();
  EXPECT_TRUE(PulledBy(source));
  engine.RunFrames(2);  // the frame's own advance is the device's business: no double counting
  EXPECT_LT(source.time(), 2.0f);

  EXPECT_EQ(audio.OpenDevice(AudioBackend::Null).name(), "null");  // closes SDL's device
  EXPECT_TRUE(source.isPlaying());
}

TEST(SdlAudioDevice, ADriverThatCannotOpenFallsBackWithOneLogLine) {
  const testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Engine engine;
  LogCapture log;
  const std::string name = engine.Service<AudioSystem>().OpenDevice(AudioBackend::Sdl).name();
  EXPECT_EQ(name, "sdl/dummy");
  // Counting line breaks limits the whole log to one line, whatever it says.
  EXPECT_EQ(log.Count("\n"), 1) << log.text();
  EXPECT_TRUE(log.Contains("audio: no sound device")) << log.text();
}

}  // namespace
}  // namespace engine
