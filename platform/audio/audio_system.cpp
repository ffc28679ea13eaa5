#include "platform/audio/audio_system.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), device_(MakeNullAudioDevice(mixer_)) {
  engine_.AddSystem(FramePhase::EndOfFrame, *this);
}

AudioSystem::~AudioSystem() {
  device_.reset();  // stops the audio thread before the mixer goes
  engine_.RemoveSystem(*this);
}

const AudioDevice& AudioSystem::OpenDevice(AudioBackend backend) {
  device_.reset();  // one SDL device at a time
  device_ = backend == AudioBackend::Sdl ? OpenSdlAudioDevice(mixer_) : MakeNullAudioDevice(mixer_);
  return *device_;
}

void AudioSystem::Start(Voice voice) {
  if (Trace* t = engine_.trace())
    t->Event("sound").Str("object", voice.object).Str("clip", voice.clip ? voice.clip->name() : "");
  // A device that plays makes a deferred clip's samples here rather than on its audio thread,
  // which must never wait; the null device only keeps time and needs none.
  if (voice.clip && device_->playsSamples()) voice.clip->samples();
  mixer_.Start(std::move(voice));
}

void AudioSystem::RunPhase(FramePhase phase, float) {
  if (phase != FramePhase::EndOfFrame) return;
  // Unscaled time keeps sound at real speed when game time is scaled. Collect follows, so voices
  // that end in this step go in the same frame.
  device_->Advance(engine_.unscaledDeltaTime());
  mixer_.Collect();
}

}  // namespace engine
