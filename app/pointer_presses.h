#pragma once
// Presses on-screen objects by name through the camera that shows them, as a finger would: the
// keyboard's drive keys and the QA input script hold buttons this way.
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/input/scripted_input.h"

namespace app {

class PointerPresses {
 public:
  // Queues pointer pointerId going down on the centre of the first active object of that name
  // with a hit box a camera shows. False, with nothing queued, when there is none (quiet: no log
  // line, for keys that stand for buttons a screen may not have).
  bool Press(engine::ScriptedInput& input, int pointerId, std::string_view name, bool quiet);
  // Queues the pointer going up where the object is now, or where it went down when the object
  // has gone; nothing when the pointer is not held here.
  void Release(engine::ScriptedInput& input, int pointerId, std::string_view name);
  // Down and up within the next frame: a click. False as for Press.
  bool Tap(engine::ScriptedInput& input, int pointerId, std::string_view name, bool quiet);
  bool held(int pointerId) const;

 private:
  struct Held {
    int pointerId;
    engine::Vector2 point;  // screen pixels where it went down
  };
  std::vector<Held> held_;
};

}  // namespace app
