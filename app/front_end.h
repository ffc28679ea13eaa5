#pragma once
// The desktop front end of a run: the window and its GL renderer (or the null renderer), the
// player's input (window events, or nothing but the input script), the pause and focus of the
// window, the screenshot at exit and the frame profile.
//
// With a display it opens a resizable window (F11: fullscreen; closing it quits); without one,
// or when the window cannot be made, the run is headless (one log line says so). --screenshot
// needs pixels: a headless run then draws offscreen (EGL), and fails if even that cannot be made.

#include <cstdint>
#include <memory>
#include <string>

#include "app/options.h"
#include "platform/engine/engine.h"
#include "platform/input/scripted_input.h"

namespace app {

class FrontEnd {
 public:
  // Reads the input script, opens the recording and the window or the offscreen surface. On
  // failure it prints why and exitCode() is 2 (1 for a recording that cannot be written). Needs
  // no engine yet: the run's clock depends on what it opened.
  explicit FrontEnd(const Options& options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // 0, or non-zero when the run cannot go ahead (a bad input script, no GL for a screenshot).
  int exitCode() const { return exitCode_; }
  // No window: the run takes a virtual clock, no sound, and nobody's input but the script's.
  bool headless() const { return !windowed_; }
  // The command line as the other backends should see it: headless when no window opened.
  Options backendOptions() const;
  // Whether the app should hold its loop to about 60 frames per second of wall time.
  bool paced() const { return windowed_ && !options_.profile; }

  // Call after InstallBackends and before the scenes: QA scenes, the profile's markers, the
  // renderer and the input backend.
  void Install(engine::Engine& engine);
  // The queue of the player's input, for whoever plays besides the window and the script (the
  // autopilot): pointer events queued here reach the game at the start of the next frame.
  // Valid as long as this front end.
  engine::ScriptedInput& input();
  // The run's seed, once it is known: the recording's header, which a replay repeats.
  void Started(std::uint32_t seed);
  // Plays the input script's due steps, then runs one frame (timed under --profile).
  void RunFrame(engine::Engine& engine);
  // After the last frame, with the engine still running: writes the screenshot and prints the
  // profile. Returns 0, or 1 when the screenshot cannot be written.
  int Finish();

 private:
  struct Parts;
  void ReportProgress(const engine::Engine& engine);

  Options options_;
  int exitCode_ = 0;
  bool windowed_ = false;
  std::unique_ptr<Parts> parts_;
  double nextProgress_ = 0;  // engine clock seconds
};

}  // namespace app
