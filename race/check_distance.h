#pragma once
// A catch goal driven by the scene: while hitAllPoints is set the catch bar fills, and a full
// bar is a catch.
#include "race/catch_bar.h"

class checkDistance : public CatchBar {
 public:
  bool hitAllPoints = false;  // set by the scene: the bar may run

  // Level 1 needs 1 catch, levels 7 and 9 need 3; others have no goal (0).
  static int Needed(int level);
  int CatchesNeeded(int level) const override { return Needed(level); }

  void Update() override;
};
