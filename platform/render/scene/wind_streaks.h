#pragma once
// Thin streaks of air rushing past a camera that moves fast: put it on the camera's object. The
// renderer draws them from how far the camera went since its last frame, so nothing of it runs
// or is kept where nothing is drawn (a headless run).
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class WindStreaks final : public Behaviour {
 public:
  float startSpeed = 42;  // metres per second where the first faint streaks show (about 150 km/h)
  float fullSpeed = 70;   // metres per second where they are all there and clearest
  int count = 28;         // streaks at full speed (at most 200)
  Color color{1, 1, 1, 0.5f};
};

}  // namespace engine
