#pragma once
// The state of the keyboard, the touches and the mouse for the current frame, fed by a backend.
//
// At the start of each frame (FramePhase::BeforeFrame; make this service before any other
// before-frame system so it runs first) it clears the last frame's edges (keys and buttons
// pressed or released, ended touches), applies the backend's events for this frame in order,
// then hands the pointer events to the EventSystem: each touch by its finger id, the mouse's
// left button as kMousePointerId. A key pressed and released within one frame shows both edges.
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/input/input_backend.h"
#include "platform/input/key_code.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // pixels moved during this frame
  TouchPhase phase = TouchPhase::Began;
};

class InputSystem final : public EngineService, public FrameSystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;

  // Replaces the backend (null: no input); returns the one installed, owned here until replaced.
  InputBackend* SetBackend(std::unique_ptr<InputBackend> backend);

  // This frame's state. A key outside KeyCode's range reads false.
  bool key(KeyCode code) const;
  bool keyDown(KeyCode code) const;
  bool keyUp(KeyCode code) const;
  // Touches on the screen this frame, in the order they began; ended ones stay for the frame they end in.
  const std::vector<Touch>& touches() const { return touches_; }
  Vector2 mousePosition() const { return mousePosition_; }
  // Buttons 0 left, 1 right, 2 middle; other numbers read false.
  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;

  void RunPhase(FramePhase phase, float dt) override;

 private:
  // Held state and this frame's edges of N keys or buttons.
  template <int N>
  struct Switches {
    std::array<bool, N> held{}, down{}, up{};
    static bool InRange(int i) { return i >= 0 && i < N; }
    void ClearEdges() { down.fill(false), up.fill(false); }
    void Press(int i) {
      if (InRange(i) && !held[i]) held[i] = down[i] = true;
    }
    void Release(int i) {
      if (InRange(i) && held[i]) held[i] = false, up[i] = true;
    }
  };
  static constexpr int kMouseButtons = 3;
  // Applies one event to the state; returns whether it is a pointer event the EventSystem gets.
  bool Apply(const InputEvent& event);
  void Route(const InputEvent& event);
  Touch* FindTouch(int fingerId);

  Engine& engine_;
  std::unique_ptr<InputBackend> backend_;
  std::vector<InputEvent> events_;  // this frame's, reused
  std::vector<InputEvent> routed_;  // this frame's pointer events, reused
  Switches<kKeyCodeCount> keys_;
  Switches<kMouseButtons> mouse_;
  std::vector<Touch> touches_;
  Vector2 mousePosition_;
};

}  // namespace engine
