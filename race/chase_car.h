#pragma once
// A catch goal: a trigger volume on or around the player's bike. A computer vehicle tagged
// "racer car" kept inside it fills the catch bar; a full bar catches it for good.
#include "race/catch_bar.h"

class ChaseCar : public CatchBar {
 public:
  // Levels 2 and 3 need 1 catch, 4 to 6 need 2, 8 and 10 need 3; others have no goal (0).
  static int Needed(int level);
  int CatchesNeeded(int level) const override { return Needed(level); }

  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
