#pragma once
// Scene wiring: a button's way to another screen. Leave clicks and loads sceneName.
#include <string>

#include "platform/engine/component.h"

class SceneExit : public engine::Behaviour {
 public:
  std::string sceneName;  // set by the scene

  // The shared click (when sound is on), then sceneName at the end of the frame.
  void Leave();

  ENGINE_METHODS(SceneExit, engine::Behaviour, ENGINE_METHOD(Leave))
};
