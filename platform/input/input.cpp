/*
 * Forwards each static query to the InputSystem of whichever engine is current at the moment of
 * the call, and keeps no state of its own. Where Current() finds no system, the answer is false,
 * zero touches or a default position.
 */
#include "platform/input/input.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

const InputSystem* Current() {
  const Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindService<InputSystem>() : nullptr;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
  const InputSystem* input = Current();
  return input && input->key(key);
}

bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* input = Current();
  return input && input->keyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* input = Current();
  return input && input->keyUp(key);
}

int Input::touchCount() {
  const InputSystem* input = Current();
  return input ? static_cast<int>(input->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  // The range test also covers a missing InputSystem: touchCount() is then 0, so every index
  // throws, and the unchecked Current() below is reached only with a system in place. With two
  // touches, index 2 throws "touch 2 of 2".
  if (index < 0 || index >= touchCount()) {
    throw std::out_of_range("touch " + std::to_string(index) + " of " + std::to_string(touchCount()));
  }
  return Current()->touches()[static_cast<std::size_t>(index)];
}

Vector3 Input::mousePosition() {
  const InputSystem* input = Current();
  const Vector2 p = input ? input->mousePosition() : Vector2{};
  return {p.x, p.y, 0};
}

bool Input::GetMouseButton(int button) {
  const InputSystem* input = Current();
  return input && input->mouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* input = Current();
  return input && input->mouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* input = Current();
  return input && input->mouseButtonUp(button);
}

}  // namespace engine
