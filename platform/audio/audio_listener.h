#pragma once
// The ears of the scene (on the main camera), and the pause of all sound.
#include "platform/engine/component.h"

namespace engine {

class AudioListener final : public Behaviour {
 public:
  // The running engine's listener pause (see AudioSystem::SetListenerPaused); a new engine
  // starts unpaused. Without an engine: false, and setting it does nothing.
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine
