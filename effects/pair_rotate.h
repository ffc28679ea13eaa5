#pragma once
// Rocks a turntable about its local y axis between -40° and 40° at 10°/s, for ever.
#include "platform/engine/component.h"

class PairRotate : public engine::Behaviour {
 public:
  // Starts the first swing (Right).
  void Start() override;
  // Tween completion: swings to y 40°; Right follows.
  void Left();
  // Tween completion: swings to y -40°; Left follows.
  void Right();

  ENGINE_METHODS(PairRotate, engine::Behaviour, ENGINE_METHOD(Left), ENGINE_METHOD(Right))

 private:
  void SwingTo(float degrees, const char* then);
};
