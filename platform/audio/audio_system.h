#pragma once
// The engine's sound: the mixer, the device it plays to and the listener's pause. Made on
// first use with the null device; the app opens the SDL one for windowed runs.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "platform/engine/engine.h"

namespace engine {

enum class AudioBackend { Null, Sdl };

class AudioSystem final : public EngineService, public FrameSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  // Replaces the device (what plays keeps playing); returns the new one, valid until the next call.
  const AudioDevice& OpenDevice(AudioBackend backend);
  const AudioDevice& device() const { return *device_; }

  // The listener's pause: every sound holds where it is, silent, and sounds started meanwhile
  // wait too; game time goes on.
  void SetListenerPaused(bool paused) { mixer_.SetListenerPaused(paused); }
  bool listenerPaused() const { return mixer_.listenerPaused(); }

  // Starts voice and writes the trace line {"ev":"sound","object":…,"clip":…}.
  void Start(Voice voice);
  Mixer& mixer() { return mixer_; }
  // Every sound now playing or paused (see Mixer::Snapshot).
  std::vector<Voice> Playing() const { return mixer_.Snapshot(); }

  // At the end of each frame: the null device plays the frame's real seconds, finished
  // sounds go.
  void RunPhase(FramePhase phase, float dt) override;

 private:
  Engine& engine_;
  Mixer mixer_;                          // before the device: the device's thread uses it
  std::unique_ptr<AudioDevice> device_;  // never null
};

}  // namespace engine
