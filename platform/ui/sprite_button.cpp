/*
 * Forwards pointer calls as named messages to targetObject, so the receiver needs no pointer
 * handler of its own.
 */
#include "platform/ui/sprite_button.h"

#include "platform/engine/engine.h"

namespace engine {

void SpriteButton::OnPointerDown(const PointerEvent&) { Send(pressedMethod); }

void SpriteButton::OnPointerUp(const PointerEvent&) { Send(releasedMethod); }

void SpriteButton::OnPointerClick(const PointerEvent&) {
  // The sound callback is optional and runs before the clicked message.
  if (clickSound) Engine::Current().Guard(*this, "clickSound", clickSound);
  Send(clickedMethod);
}

void SpriteButton::Send(const std::string& method) {
  // An empty name turns that message off.
  if (method.empty()) return;
  if (GameObject* target = targetObject.get()) SendMessage(*target, method, {}, CallVia::UI);
}

}  // namespace engine
