#pragma once
// The QA scene's stand-in for the game's receivers of button and HUD calls: it counts what
// reaches it by name (the trace shows each call too) and lights its sprite while pressed.
#include "platform/engine/component.h"
#include "platform/engine/methods.h"
#include "platform/engine/math.h"

namespace app {

class QaProbe final : public engine::Behaviour {
 public:
  int downs = 0, ups = 0, clicks = 0, horns = 0;

  void Awake() override;
  void Down();
  void Up();
  void Click() { ++clicks; }
  void PlayHorn() { ++horns; }

  ENGINE_METHODS(QaProbe, engine::Behaviour, ENGINE_METHOD(Down), ENGINE_METHOD(Up), ENGINE_METHOD(Click),
                 ENGINE_METHOD(PlayHorn))

 private:
  void Tint(bool pressed);
  engine::Color color_ = engine::Color::white();  // the sprite's own, read when it wakes
};

}  // namespace app
