/*
 * Turns window events and key edges into input events that wait for the next poll. A window key is
 * translated, then takes the same path as a script's key through Key, where held_ drops an edge
 * that changes nothing before the queue, the key controls and the recorder hear of it. Mouse
 * buttons and fingers go to the queue as small pointer numbers, and what is queued is also
 * recorded, except a mouse move with no button held.
 */
#include "app/player_input.h"

namespace app {
namespace {

using engine::Key;
using engine::KeyCode;

// The range arithmetic needs letters, digits and F keys to run in the same unbroken order in both
// enums: Key::C lies 2 past Key::A, so it becomes KeyCode::A + 2. A key with no counterpart here
// becomes KeyCode::None.
KeyCode ToKeyCode(Key key) {
  const int k = static_cast<int>(key);
  if (key >= Key::A && key <= Key::Z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - static_cast<int>(Key::A)));
  if (key >= Key::Num0 && key <= Key::Num9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - static_cast<int>(Key::Num0)));
  }
  if (key >= Key::F1 && key <= Key::F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - static_cast<int>(Key::F1)));
  switch (key) {
    case Key::Escape: return KeyCode::Escape;
    case Key::Enter: return KeyCode::Return;
    case Key::Space: return KeyCode::Space;
    case Key::Backspace: return KeyCode::Backspace;
    case Key::Tab: return KeyCode::Tab;
    case Key::Up: return KeyCode::UpArrow;
    case Key::Down: return KeyCode::DownArrow;
    case Key::Left: return KeyCode::LeftArrow;
    case Key::Right: return KeyCode::RightArrow;
    case Key::LeftShift: return KeyCode::LeftShift;
    case Key::RightShift: return KeyCode::RightShift;
    case Key::LeftCtrl: return KeyCode::LeftControl;
    case Key::RightCtrl: return KeyCode::RightControl;
    case Key::LeftAlt: return KeyCode::LeftAlt;
    case Key::RightAlt: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

int ButtonIndex(engine::MouseButton button) {
  switch (button) {
    case engine::MouseButton::Left: return 0;
    case engine::MouseButton::Right: return 1;
    case engine::MouseButton::Middle: return 2;
  }
  return 0;
}

ScriptStep PointerStep(ScriptStep::Action action, ScriptStep::Phase phase, int id, engine::Vector2 position) {
  ScriptStep step;
  step.action = action;
  step.phase = phase;
  step.id = id;
  step.position = position;
  return step;
}

}  // namespace

void PlayerInput::Key(KeyCode key, bool down) {
  const int i = static_cast<int>(key);
  // The bounds tests come first because i indexes held_. A second down for a key already held, say
  // from the script while the keyboard holds it, stops here, and so does an up for a key that is
  // not held.
  if (i <= 0 || i >= engine::kKeyCodeCount || held_[static_cast<std::size_t>(i)] == down) return;
  held_[static_cast<std::size_t>(i)] = down;
  if (!down) {
    // Sent even under the card, so a key that went down before the card appeared still comes up in
    // the queue.
    queue_.KeyUp(key);
  } else if (!KeyControls::AdCardShown()) {
    queue_.KeyDown(key);  // not under an advertisement's card: Escape there would also open a menu's exit prompt
  }
  controls_.OnKey(key, down, queue_);
  ScriptStep step;
  step.action = ScriptStep::Action::Key;
  step.key = key;
  step.down = down;
  Record(step);
}

void PlayerInput::ReleaseKeys() {
  // Starts at 1 because Key refuses code 0. Going through Key clears held_ and lets the controls
  // and the recorder hear each release.
  for (int i = 1; i < engine::kKeyCodeCount; ++i) {
    if (held_[static_cast<std::size_t>(i)]) Key(static_cast<KeyCode>(i), false);
  }
}

void PlayerInput::OnKey(engine::Key key, bool down, bool repeat) {
  if (!repeat) Key(ToKeyCode(key), down);
}

void PlayerInput::OnMouseButton(engine::MouseButton button, bool down, engine::Vector2 position) {
  const int index = ButtonIndex(button);
  if (down) {
    queue_.MouseDown(index, position);
    mouseButtonsHeld_ |= 1u << index;
  } else {
    queue_.MouseUp(index, position);
    mouseButtonsHeld_ &= ~(1u << index);
  }
  Record(PointerStep(ScriptStep::Action::Mouse, down ? ScriptStep::Phase::Down : ScriptStep::Phase::Up, index, position));
}

// Only a held button's moves drag anything, so only those are recorded.
void PlayerInput::OnMouseMove(engine::Vector2 position) {
  queue_.MouseMove(position);
  if (mouseButtonsHeld_) Record(PointerStep(ScriptStep::Action::Mouse, ScriptStep::Phase::Move, 0, position));
}

void PlayerInput::OnTouch(std::int64_t fingerId, engine::FingerPhase phase, engine::Vector2 position) {
  // Only Began may claim a slot, so a move or end from a finger that got none is dropped.
  const int slot = FingerSlot(fingerId, phase == engine::FingerPhase::Began);
  if (slot < 0) return;
  using Phase = ScriptStep::Phase;
  switch (phase) {
    case engine::FingerPhase::Began: queue_.PointerDown(slot, position); break;
    case engine::FingerPhase::Moved: queue_.PointerMove(slot, position); break;
    case engine::FingerPhase::Ended:
      queue_.PointerUp(slot, position);
      fingers_[static_cast<std::size_t>(slot)].used = false;
      break;
  }
  const Phase recorded = phase == engine::FingerPhase::Began ? Phase::Down
                         : phase == engine::FingerPhase::Moved ? Phase::Move
                                                               : Phase::Up;
  Record(PointerStep(ScriptStep::Action::Touch, recorded, slot, position));
}

// Looking for the id first keeps a finger on its slot while it is down. A new one takes the lowest
// free slot: ids 71 and 72 get 0 and 1, and once 71 ends, id 90 gets 0 while 72 keeps 1.
int PlayerInput::FingerSlot(std::int64_t fingerId, bool claim) {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (fingers_[static_cast<std::size_t>(i)].used && fingers_[static_cast<std::size_t>(i)].id == fingerId) return i;
  }
  if (!claim) return -1;
  for (int i = 0; i < kMaxFingers; ++i) {
    Finger& f = fingers_[static_cast<std::size_t>(i)];
    if (!f.used) {
      f = {true, fingerId};
      return i;
    }
  }
  return -1;
}

}  // namespace app
