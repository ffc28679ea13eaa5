#pragma once
// Picks one of the first three child cameras at random when it starts and shows only that one.
#include "platform/engine/component.h"

class RandomCams : public engine::Behaviour {
 public:
  int r = 0;  // the child chosen: 0, 1 or 2

  // Hides children 0 to 2, draws r with equal chance among them and shows child r. With fewer
  // children it draws among those there are; with none it logs one line.
  void Start() override;
};
