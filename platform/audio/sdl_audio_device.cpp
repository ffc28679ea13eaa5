#include <SDL.h>

#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/alsa_quiet.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kFramesPerCallback = 1024;  // about 21 ms of latency

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice(Mixer& mixer, std::string driver) : mixer_(mixer), name_("sdl/" + std::move(driver)) {}
  ~SdlAudioDevice() override {
    if (id_ != 0) SDL_CloseAudioDevice(id_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Initialises SDL audio and opens the default output; false with the reason on failure,
  // the subsystem then closed again.
  bool Open(std::string& why) {
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kFramesPerCallback;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    // No allowed changes: SDL converts our float stereo to whatever the hardware takes.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id_ == 0) {
      why = SDL_GetError();
      return false;
    }
    scratch_.resize(static_cast<std::size_t>(kFramesPerCallback) * kChannels);
    SDL_PauseAudioDevice(id_, 0);
    return true;
  }

  std::string name() const override { return name_; }
  void Advance(double) override {}

 private:
  static void SDLCALL Callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    const std::size_t floats = bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(float) : 0;
    if (self->scratch_.size() < floats) self->scratch_.resize(floats);
    std::span<float> out(self->scratch_.data(), floats);
    self->mixer_.Mix(out, kChannels, kRate);
    if (floats > 0) std::memcpy(stream, out.data(), floats * sizeof(float));
  }

  Mixer& mixer_;
  std::string name_;
  SDL_AudioDeviceID id_ = 0;
  std::vector<float> scratch_;  // the audio thread's only
};

std::unique_ptr<AudioDevice> TryOpen(Mixer& mixer, std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  auto device = std::make_unique<SdlAudioDevice>(mixer, driver ? driver : "?");
  if (!device->Open(why)) return nullptr;  // its destructor quits the subsystem again
  return device;
}

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(Mixer& mixer) {
  QuietAlsaErrors();  // our own line below says what failed
  std::string why;
  if (auto device = TryOpen(mixer, why)) return device;
  // A machine without a sound card: the dummy driver keeps the same path running. It overrides
  // a driver named in the environment too, as that one has just failed.
  // The override lasts only for this attempt: the next device opened tries the machine's again.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::string dummyWhy;
  auto dummy = TryOpen(mixer, dummyWhy);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (auto device = std::move(dummy)) {
    Log("audio: no sound device (" + why + "), playing to SDL's dummy driver");
    return device;
  }
  Log("audio: no sound device (" + why + "; dummy driver: " + dummyWhy + "), sound is off");
  return MakeNullAudioDevice(mixer);
}

}  // namespace engine
