#pragma once
// Where the mixer's sound goes: the SDL audio device, or nowhere (the null device).
#include <memory>
#include <string>

namespace engine {

class Mixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // "null", or "sdl/" and the SDL driver that opened ("sdl/pulseaudio", "sdl/dummy").
  virtual std::string name() const = 0;
  // The main thread calls it once per frame with the frame's real seconds. The null device
  // plays them on the mixer; a real device ignores it, as its own thread pulls the samples.
  virtual void Advance(double seconds) = 0;
  // False for the null device, which reads no samples.
  virtual bool playsSamples() const { return true; }
};

// Keeps time for the voices of mixer, which must outlive it. Never fails.
std::unique_ptr<AudioDevice> MakeNullAudioDevice(Mixer& mixer);
// Opens the default SDL output for mixer (which must outlive it). With no sound card it tries
// SDL's dummy driver, then gives the null device: never null, never an error, at most one log line.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(Mixer& mixer);

}  // namespace engine
