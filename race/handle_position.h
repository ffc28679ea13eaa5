#pragma once
// A position checkpoint across the track: counts the distinct bikes that reach it in the current
// lap and shows the player's count as the race position. A checkpoint first reached while the
// player faces the wrong way is suspended until the player leaves it facing the right way.
#include <string>
#include <vector>

#include "platform/engine/component.h"

class handlePosition : public engine::Behaviour {
 public:
  int counter = 0;                          // distinct bikes counted in the current lap
  std::vector<std::string> vehiclesNames;   // names of their root objects
  bool reset = false;                       // emptied once for the second lap
  bool doNothing = false;                   // suspended

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  // Whether the entering bike is already on its second lap (or later).
  static bool OnLaterLap(const engine::Collider& other);
};
