/*
 * Polls two on-screen buttons each frame and writes the outcome as an absolute local rotation, so
 * letting go of both snaps the object straight at once.
 */
#include "effects/handle_rotate.h"

#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/vehicles/touch_button.h"

using namespace engine;

namespace {

constexpr float kTurnDegrees = 25.0f;

bool Held(const GameObject* buttons, std::string_view name) {
  const Transform* child = buttons ? buttons->transform().Find(name) : nullptr;
  const TouchButton* button = child ? child->gameObject().GetComponent<TouchButton>() : nullptr;
  return button && button->pressed;
}

}  // namespace

void HandleRotate::Update() {
  const GameObject* buttons = GameObject::Find("ControllerButtons");
  float yaw = 0.0f;
  if (Held(buttons, "Right")) {
    yaw = kTurnDegrees;
  } else if (Held(buttons, "Left")) {
    yaw = -kTurnDegrees;
  }
  // Pitch and roll are overwritten with 0 too, so a lasting tilt has to sit on a parent.
  transform().SetLocalEulerAngles({0, yaw, 0});
}
