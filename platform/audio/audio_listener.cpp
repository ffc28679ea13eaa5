/*
 * Forwards the listener's pause to the current engine's AudioSystem, whose mixer holds the flag;
 * nothing is stored here.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"

namespace engine {

bool AudioListener::pause() {
  Engine* engine = Engine::CurrentOrNull();
  return engine && engine->Service<AudioSystem>().listenerPaused();
}

void AudioListener::SetPause(bool paused) {
  if (Engine* engine = Engine::CurrentOrNull()) engine->Service<AudioSystem>().SetListenerPaused(paused);
}

}  // namespace engine
