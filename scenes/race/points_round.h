#pragma once
// The older race scenes' ride through a set of points: once the player has ridden through every
// ring of the round, the checkDistance bar may run; when its catch is taken the bar stops and the
// next round starts from the first ring again.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "race/check_distance.h"

namespace scenes {

class PointsRound : public engine::Behaviour {
 public:
  engine::Ref<checkDistance> goal;                     // the bar this lets run
  std::vector<engine::Ref<engine::GameObject>> rings;  // the round, in riding order

  void Update() override;

 private:
  bool RoundRidden() const;
  void StartRound();
};

}  // namespace scenes
