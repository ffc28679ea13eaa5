/*
 * Turns the backend's events into state for one frame and passes on the pointer events among them.
 * RunPhase drops what belonged to the last frame, polls, runs Apply on each event and then Route
 * on those Apply accepted. Apply is therefore also the filter that keeps repeated presses and
 * unknown fingers from the EventSystem.
 */
#include "platform/input/input_system.h"

#include <utility>

#include "platform/ui/event_system.h"
#include "platform/ui/pointer_handler.h"

namespace engine {

InputSystem::InputSystem(Engine& engine) : engine_(engine) { engine_.AddSystem(FramePhase::BeforeFrame, *this); }

// Uses the engine once more, so the engine must still be alive here.
InputSystem::~InputSystem() { engine_.RemoveSystem(*this); }

InputBackend* InputSystem::SetBackend(std::unique_ptr<InputBackend> backend) {
  // Only the source changes: held keys, buttons and touches carry over to the new backend.
  backend_ = std::move(backend);
  return backend_.get();
}

bool InputSystem::key(KeyCode code) const {
  const int i = static_cast<int>(code);
  return keys_.InRange(i) && keys_.held[i];
}

bool InputSystem::keyDown(KeyCode code) const {
  const int i = static_cast<int>(code);
  return keys_.InRange(i) && keys_.down[i];
}

bool InputSystem::keyUp(KeyCode code) const {
  const int i = static_cast<int>(code);
  return keys_.InRange(i) && keys_.up[i];
}

bool InputSystem::mouseButton(int button) const { return mouse_.InRange(button) && mouse_.held[button]; }
bool InputSystem::mouseButtonDown(int button) const { return mouse_.InRange(button) && mouse_.down[button]; }
bool InputSystem::mouseButtonUp(int button) const { return mouse_.InRange(button) && mouse_.up[button]; }

void InputSystem::RunPhase(FramePhase phase, float) {
  if (phase != FramePhase::BeforeFrame) return;
  keys_.ClearEdges();
  mouse_.ClearEdges();
  // Must come before the loop below, which would turn ended touches into stationary ones that stay
  // listed.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  events_.clear();
  if (backend_) backend_->Poll(events_);
  // All of this frame's state first, so handlers of the routed events read the frame as it is.
  routed_.clear();
  for (const InputEvent& event : events_) {
    if (Apply(event)) routed_.push_back(event);
  }
  for (const InputEvent& event : routed_) Route(event);
}

Touch* InputSystem::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    // Ended touches are skipped, so a finger that lifts and lands again within one frame gets a
    // second entry with the same id.
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) return &t;
  }
  return nullptr;
}

bool InputSystem::Apply(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::KeyDown: keys_.Press(static_cast<int>(event.key)); return false;
    case Type::KeyUp: keys_.Release(static_cast<int>(event.key)); return false;
    case Type::TouchDown:
      if (FindTouch(event.id)) return false;  // that finger is already down
      touches_.push_back(Touch{event.id, event.position, {}, TouchPhase::Began});
      return true;
    case Type::TouchMove:
    case Type::TouchUp: {
      Touch* touch = FindTouch(event.id);
      if (!touch) return false;
      // Adds up over the frame: moves from x 10 to 14 and on to 20 leave a delta of 10.
      touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
      touch->position = event.position;
      if (event.type == Type::TouchUp) {
        touch->phase = TouchPhase::Ended;
      } else if (touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
      }
      return true;
    }
    case Type::MouseMove:
      mousePosition_ = event.position;
      // Moves are passed on only while the left button is held, so hovering reaches no handler.
      return mouse_.held[0];
    case Type::MouseDown:
    case Type::MouseUp: {
      mousePosition_ = event.position;
      // Read before the press or release, so the return below can tell a real change from a
      // repeat. The range check comes first because the id may be outside the three buttons.
      const bool wasHeld = mouse_.InRange(event.id) && mouse_.held[event.id];
      if (event.type == Type::MouseDown) {
        mouse_.Press(event.id);
      } else {
        mouse_.Release(event.id);
      }
      // Only the left button points, and only on a change.
      return event.id == 0 && wasHeld != mouse_.held[0];
    }
  }
  return false;
}

// Passes each event's own position. If the mouse goes down at one point and up at another within a
// frame, handlers get both points, while mousePosition() already reads the last.
void InputSystem::Route(const InputEvent& event) {
  EventSystem& events = engine_.Service<EventSystem>();
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::TouchDown: events.PointerDown(event.id, event.position); break;
    case Type::TouchMove: events.PointerMove(event.id, event.position); break;
    case Type::TouchUp: events.PointerUp(event.id, event.position); break;
    case Type::MouseMove: events.PointerMove(kMousePointerId, event.position); break;
    case Type::MouseDown: events.PointerDown(kMousePointerId, event.position); break;
    case Type::MouseUp: events.PointerUp(kMousePointerId, event.position); break;
    // Apply returns false for keys, so they do not get this far.
    case Type::KeyDown:
    case Type::KeyUp: break;
  }
}

}  // namespace engine
