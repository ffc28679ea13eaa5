/*
 * A silent output device: time passed in by the caller, not an audio thread, moves the mixer's
 * voices on, so sounds still run out.
 */
#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"

namespace engine {
namespace {

class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(Mixer& mixer) : mixer_(mixer) {}
  std::string name() const override { return "null"; }
  void Advance(double seconds) override { mixer_.Skip(seconds); }
  bool playsSamples() const override { return false; }

 private:
  // Borrowed, not owned: the mixer must outlive this device.
  Mixer& mixer_;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeNullAudioDevice(Mixer& mixer) { return std::make_unique<NullAudioDevice>(mixer); }

}  // namespace engine
