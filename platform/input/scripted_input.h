#pragma once
// Input from a script, for tests and headless runs: everything queued is delivered at the start
// of the next frame, in the order queued.
//
//   auto& script = ScriptedInput::Install(engine);
//   script.PointerDownOn(0, "Gas");  script.PointerDownOn(1, "Left");  engine.RunFrames(30);
//   script.PointerUpOn(0, "Gas");    script.KeyDown(KeyCode::Escape);  engine.RunFrame();
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/input/input_backend.h"
#include "platform/input/key_code.h"

namespace engine {

class ScriptedInput final : public InputBackend {
 public:
  // Installs a new scripted backend on the engine's InputSystem (made if needed) and returns it;
  // it lives until the engine goes or another backend replaces it.
  static ScriptedInput& Install(Engine& engine);

  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // Touches by finger id at screen pixels, origin bottom-left.
  void PointerDown(int fingerId, Vector2 screen);
  void PointerMove(int fingerId, Vector2 screen);
  void PointerUp(int fingerId, Vector2 screen);
  // The same at the centre of the hit box of the first active object of that name, as its camera
  // shows it now. False, with one log line and nothing queued, when there is no such object, it
  // has no hit box or no camera shows the centre.
  bool PointerDownOn(int fingerId, std::string_view objectName);
  bool PointerMoveOn(int fingerId, std::string_view objectName);
  bool PointerUpOn(int fingerId, std::string_view objectName);
  // Down and up on the object within the next frame: a click.
  bool Tap(std::string_view objectName, int fingerId = 0);
  // The mouse: buttons 0 left, 1 right, 2 middle.
  void MouseMove(Vector2 screen);
  void MouseDown(int button, Vector2 screen);
  void MouseUp(int button, Vector2 screen);

  // Events queued for the next frame.
  int pending() const { return static_cast<int>(queue_.size()); }
  void Poll(std::vector<InputEvent>& out) override;

 private:
  void Push(InputEvent::Type type, int id, Vector2 screen, KeyCode key = KeyCode::None);
  bool PushOn(InputEvent::Type type, int fingerId, std::string_view objectName);

  std::vector<InputEvent> queue_;
};

}  // namespace engine
