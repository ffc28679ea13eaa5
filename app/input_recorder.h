#pragma once
// --record FILE: the session's input written as an input script (app/input_script.h), each step
// at the engine-clock time it reached the game, so that --input FILE plays the session again.
// Lines are flushed as they come: a session that crashes keeps its input up to the crash.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "app/input_script.h"
#include "app/options.h"

namespace app {

// One step as a script line, without its time: "tap Gas", "key W down", "mouse up left 640 360".
std::string FormatStep(const ScriptStep& step);

// The command line a replay needs besides --input: what chose the start (--scene or the race
// choices that pick it, and the seed) and what changes the game's course (the screen size, the
// network, the ads, the remote configuration, the autopilot).
std::string ReplayArguments(const Options& options, std::uint32_t seed, int width, int height);

class InputRecorder {
 public:
  // Creates or empties the file; null when it cannot be written.
  static std::unique_ptr<InputRecorder> Open(const std::string& path);
  // The comment lines at the top: what this is and how to replay it.
  void WriteHeader(const std::string& replayArguments);
  // Appends step at time, in seconds of the engine's clock.
  void Write(double time, const ScriptStep& step);

 private:
  explicit InputRecorder(const std::string& path) : path_(path), file_(path, std::ios::trunc) {}
  std::string path_;
  std::ofstream file_;
};

}  // namespace app
