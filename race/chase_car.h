#pragma once
// A catch goal: a trigger volume on or around the player's bike. A computer vehicle tagged
// "racer car" kept inside it fills the catch bar; a full bar catches it for good.
#include "race/catch_bar.h"

class ChaseCar : public CatchBar {
 public:
  // The level table's chase catches of level; 0 when its goal is another or it has no row.
  static int Needed(int level);
  int CatchesNeeded(int level) const override { return Needed(level); }

  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
