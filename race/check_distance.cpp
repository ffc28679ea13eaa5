/*
 * Adds one frame's filling while hitAllPoints is set; clearing the flag leaves the fill standing.
 */
#include "race/check_distance.h"

#include "platform/engine/time.h"

using namespace engine;

int checkDistance::Needed(int level) {
  switch (level) {
    case 1: return 1;
    case 7: case 9: return 3;
    default: return 0;
  }
}

void checkDistance::Update() {
  if (hitAllPoints) Fill(Time::deltaTime());
}
