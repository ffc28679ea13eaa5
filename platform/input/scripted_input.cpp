/*
 * Queues input events from calls and hands them over when the InputSystem polls, so scripted input
 * takes the same path as a device's. The methods that add input end in Push; those that name an
 * object go through PushOn first, which turns the name into a screen point. Nothing reaches the
 * input state until Poll empties the queue.
 */
#include "platform/input/scripted_input.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_target.h"

namespace engine {

ScriptedInput& ScriptedInput::Install(Engine& engine) {
  auto* installed = engine.Service<InputSystem>().SetBackend(std::make_unique<ScriptedInput>());
  // The cast holds because SetBackend returns the very backend it was just given, a ScriptedInput.
  return static_cast<ScriptedInput&>(*installed);
}

void ScriptedInput::Push(InputEvent::Type type, int id, Vector2 screen, KeyCode key) {
  queue_.push_back(InputEvent{type, key, id, screen});
}

void ScriptedInput::KeyDown(KeyCode key) { Push(InputEvent::Type::KeyDown, 0, {}, key); }
void ScriptedInput::KeyUp(KeyCode key) { Push(InputEvent::Type::KeyUp, 0, {}, key); }
void ScriptedInput::PointerDown(int fingerId, Vector2 screen) { Push(InputEvent::Type::TouchDown, fingerId, screen); }
void ScriptedInput::PointerMove(int fingerId, Vector2 screen) { Push(InputEvent::Type::TouchMove, fingerId, screen); }
void ScriptedInput::PointerUp(int fingerId, Vector2 screen) { Push(InputEvent::Type::TouchUp, fingerId, screen); }
void ScriptedInput::MouseMove(Vector2 screen) { Push(InputEvent::Type::MouseMove, 0, screen); }
void ScriptedInput::MouseDown(int button, Vector2 screen) { Push(InputEvent::Type::MouseDown, button, screen); }
void ScriptedInput::MouseUp(int button, Vector2 screen) { Push(InputEvent::Type::MouseUp, button, screen); }

bool ScriptedInput::PushOn(InputEvent::Type type, int fingerId, std::string_view objectName) {
  const GameObject* object = GameObject::Find(objectName);
  const PointerTarget* target = object ? object->GetComponent<PointerTarget>() : nullptr;
  // The point is worked out now, not at delivery: if the object or camera moves before the next
  // frame, the queued event keeps the old place.
  const std::optional<Vector2> screen = target ? EventSystem::ScreenPointOf(*target) : std::nullopt;
  if (!screen) {
    Log("scripted input: no object \"" + std::string(objectName) + "\" with a hit box on screen");
    return false;
  }
  Push(type, fingerId, *screen);
  return true;
}

bool ScriptedInput::PointerDownOn(int fingerId, std::string_view objectName) {
  return PushOn(InputEvent::Type::TouchDown, fingerId, objectName);
}
bool ScriptedInput::PointerMoveOn(int fingerId, std::string_view objectName) {
  return PushOn(InputEvent::Type::TouchMove, fingerId, objectName);
}
bool ScriptedInput::PointerUpOn(int fingerId, std::string_view objectName) {
  return PushOn(InputEvent::Type::TouchUp, fingerId, objectName);
}

bool ScriptedInput::Tap(std::string_view objectName, int fingerId) {
  // When the down finds no target, && skips the up, so a failed down logs only once. Both events
  // arrive in one poll, so the touch already reads Ended in that frame.
  return PointerDownOn(fingerId, objectName) && PointerUpOn(fingerId, objectName);
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
  out.insert(out.end(), queue_.begin(), queue_.end());
  queue_.clear();
}

}  // namespace engine
