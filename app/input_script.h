#pragma once
// The QA input script (--input FILE): timed input played into the game, the same in a window
// and headless. One action per line, after a time in seconds of the engine's clock (as
// --seconds counts them):
//
//   # the first gate
//   0.5  tap pause_button      down and up on the object of that name
//   1    press Gas             hold it, as a finger would...
//   4.25 release Gas           ...and let go
//   5    key Escape down       a key (KeyCode names: Escape, W, UpArrow, Space, ...); keys do
//   5.1  key Escape up         what they do on the keyboard (W holds Gas)
//   6    pause                 the app is minimised (a race under way pauses)...
//   7    resume                ...and comes back
//   8    wait level_complete_screen   hold until an object of that name is active
//   8    tap MENUButton        played in the frame that first sees it
//   9    quit                  the run ends after this frame (--screenshot shows it)
//   9    mouse down left 640 360   the mouse (left, right, middle) at screen pixels, origin
//   9.2  mouse move 650 360        bottom-left; a move drags what a button holds
//   9.3  mouse up left 650 360
//   10   touch down 0 200 150      a finger, by number (touch move and touch up alike)
//
// Times never go back. An action at time T reaches the game in the first frame that starts
// at or after T on the script's clock. The script's clock is the engine's, less the time
// spent in waits: a wait due at T stops it at T, and it runs on from T in the frame in which
// the object is seen active, so a step D seconds after the wait comes D seconds after that
// frame. `#` starts a comment; blank lines are allowed. Lines may end in LF, CR LF or CR, and a
// UTF-8 byte-order mark before the first is skipped.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/pointer_presses.h"
#include "platform/engine/math.h"
#include "platform/input/key_code.h"

namespace app {

class PlayerInput;

struct ScriptStep {
  enum class Action { Tap, Press, Release, Key, Pause, Resume, Wait, Quit, Mouse, Touch };
  enum class Phase { Down, Move, Up };
  double time = 0;  // seconds of the script's clock
  Action action = Action::Tap;
  std::string name;  // Tap, Press, Release, Wait: the object
  engine::KeyCode key = engine::KeyCode::None;
  bool down = false;  // Key
  Phase phase = Phase::Down;  // Mouse, Touch
  int id = 0;                 // Mouse: the button (0 left, 1 right, 2 middle); Touch: the finger
  engine::Vector2 position;   // Mouse, Touch: screen pixels, origin bottom-left
  int line = 0;               // in the file, from 1
};

struct ParsedScript {
  std::vector<ScriptStep> steps;
  std::string error;  // non-empty: "line N: what is wrong"
};

// Reads a script's text; the first bad line stops it with an error naming the line.
ParsedScript ParseInputScript(const std::string& text);

// The largest script file read, in bytes: far more than a long recorded session needs.
inline constexpr std::size_t kMaxInputScriptBytes = std::size_t{16} << 20;

// Reads the script file at path: its text into text, or false with why set ("cannot read the
// input script PATH (...)" or "the input script PATH is ..."). Only regular files of at most
// kMaxInputScriptBytes are read, so a folder, a device or a pipe never is.
bool ReadInputScriptFile(const std::string& path, std::string& text, std::string& why);

// The KeyCode of a name as the script writes it (the enumerator's name, any letter case), or
// nothing.
std::optional<engine::KeyCode> KeyCodeNamed(const std::string& name);
// The name a script writes for a key ("Escape", "W", "Alpha1", "F11"); empty for None.
std::string KeyName(engine::KeyCode key);
// The words of a mouse button and of a pointer phase, as a script writes them.
const char* MouseButtonName(int button);
const char* PhaseName(ScriptStep::Phase phase);

class InputScript {
 public:
  explicit InputScript(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
  // Plays every step due at clock (seconds of the engine's clock) into input, which queues them
  // for the next frame; stops at a wait whose object is not active yet.
  void RunDue(double clock, PlayerInput& input);
  bool done() const { return next_ >= steps_.size(); }
  // Seconds the script's clock has stood still in waits, the current one included.
  double waited() const { return waited_; }

  // Pointer ids of the script's taps and presses, from this one up (fingers, keys and the
  // autopilot use lower ones).
  static constexpr int kTapPointerId = 300;

 private:
  int PressPointerId(const std::string& name);

  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
  double waited_ = 0;
  PointerPresses presses_;
  std::unordered_map<std::string, int> pressIds_;  // pointer id of each name pressed or released
};

}  // namespace app
