#pragma once
// A catch goal driven by the scene: while hitAllPoints is set the catch bar fills, and a full
// bar is a catch.
#include "race/catch_bar.h"

class checkDistance : public CatchBar {
 public:
  bool hitAllPoints = false;  // set by the scene: the bar may run

  // The level table's ring rounds of level; 0 when its goal is another or it has no row.
  static int Needed(int level);
  int CatchesNeeded(int level) const override { return Needed(level); }

  void Update() override;
};
