#pragma once
// What an animator state plays: a named clip of a given length and the calls it makes.
#include <string>
#include <vector>

namespace engine {

// A method called by name on the animator's object when the clip's time passes `time`.
struct AnimationEvent {
  float time = 0;  // seconds into the clip, kept within [0, length]
  std::string method;
};

struct AnimationClip {
  std::string name;
  float length = 1;   // seconds; negative or not finite counts as 0
  bool loop = false;  // a clip shorter than 1 ms never loops
  std::vector<AnimationEvent> events;
};

}  // namespace engine
