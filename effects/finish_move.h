#pragma once
// A finish banner swaying along its local x towards -3.5 and 3.5. Each 2 s move is cut short
// after 1 s by the next one, so the banner sways inside the two marks without reaching them.
#include "platform/engine/component.h"

class FinishMove : public engine::Behaviour {
 public:
  // Starts the sway with MoveLeft.
  void Start() override;
  // Moves towards local x -3.5 over 2 s; MoveRight follows 1 s (scaled) later.
  void MoveLeft();
  // Moves towards local x 3.5 over 2 s; MoveLeft follows 1 s (scaled) later.
  void MoveRight();

  ENGINE_METHODS(FinishMove, engine::Behaviour, ENGINE_METHOD(MoveLeft), ENGINE_METHOD(MoveRight))

 private:
  void MoveX(float x, const char* then);
};
