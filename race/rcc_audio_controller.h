#pragma once
// Keeps the bike's sounds (its child "All Audio Sources") switched on while sound is on. It
// never switches them off.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class RCC_AudioController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> audioContainer;  // the child "All Audio Sources", when there is one

  void Start() override;
  // Activates the child when sound is on and it is inactive.
  void Update() override;

 private:
  bool FindContainer();
};
