#pragma once
// The player's input for the input system: the window's events (keys, the mouse, fingers) and
// the QA input script, queued as the input events of the next frame. Keys also do what they
// stand for in the game (KeyControls). In a headless run nothing but the script feeds it.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/input_script.h"
#include "app/key_controls.h"
#include "platform/input/input_backend.h"
#include "platform/input/key_code.h"
#include "platform/input/scripted_input.h"
#include "platform/render/gl/window_events.h"

namespace app {

class PlayerInput final : public engine::WindowEvents {
 public:
  // A key edge from the keyboard or the script: the key itself, and what it stands for.
  void Key(engine::KeyCode key, bool down);
  // Lets go of every key held (the window lost the focus and will not see their release).
  void ReleaseKeys();
  // The player left the window: a race under way opens its pause screen (KeyControls::PauseRace).
  void PauseRace() { controls_.PauseRace(queue_); }
  // Where the script queues its pointer events; valid as long as this object.
  engine::ScriptedInput& queue() { return queue_; }
  // Hands over, in order, everything queued since the last call (the input system's poll).
  void Poll(std::vector<engine::InputEvent>& out) { queue_.Poll(out); }

  // Hears every input of the session as an input-script step (its time left for the listener
  // to stamp): keys, the mouse while a button is held, fingers, and whatever Record is told.
  std::function<void(const ScriptStep&)> recorder;
  // Tells the recorder of input that reached the game by another way (the script's taps, a pause).
  void Record(const ScriptStep& step) {
    if (recorder) recorder(step);
  }

  void OnKey(engine::Key key, bool down, bool repeat) override;
  void OnMouseButton(engine::MouseButton button, bool down, engine::Vector2 position) override;
  void OnMouseMove(engine::Vector2 position) override;
  void OnTouch(std::int64_t fingerId, engine::FingerPhase phase, engine::Vector2 position) override;

  // Fingers on the screen at once beyond this many are ignored.
  static constexpr int kMaxFingers = 10;

 private:
  // The small pointer id of a finger the window names by a 64-bit id; -1 when none is free.
  int FingerSlot(std::int64_t fingerId, bool claim);

  engine::ScriptedInput queue_;
  KeyControls controls_;
  std::array<bool, engine::kKeyCodeCount> held_{};
  unsigned mouseButtonsHeld_ = 0;  // bit n: mouse button n
  struct Finger {
    bool used = false;
    std::int64_t id = 0;
  };
  std::array<Finger, kMaxFingers> fingers_{};
};

}  // namespace app
