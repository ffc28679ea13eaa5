#pragma once
// A label that shows the number of the level last played (the saved "levelConditions").
#include "platform/engine/component.h"

class AssignCurrentLevel : public engine::Behaviour {
 public:
  // Writes the key in decimal (0 when missing) into the TextLabel on this object, if there is one.
  void Start() override;
};
